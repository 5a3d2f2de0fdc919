#include "script/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/shown_name.h"
#include "core/unnamed_file.h"

namespace quadrop {
namespace {

constexpr std::string_view kPictureSuffix = ".png";
// The longest name a folder takes on the file systems we know.
constexpr size_t kLongestNamePart = 255;
// What every PNG file begins with.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::vector<std::string_view> Parts(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  // Closes it now, reporting what close() says.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd);
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

std::atomic<unsigned> temporaries{0};

// A name for a file on its way in, short whatever the picture's name is.
std::string SpareName() {
  return ".quadrop-" + std::to_string(getpid()) + "-" + std::to_string(temporaries.fetch_add(1)) +
         ".tmp";
}

// Empty when `leaf` in `folder` is missing or a picture, which a screenshot may take the place
// of; else why it is kept.
std::string ReplaceableProblem(int folder, const std::string& leaf) {
  struct stat existing {};
  if (fstatat(folder, leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return std::strerror(errno);
  }
  if (S_ISLNK(existing.st_mode)) return "it is a link (links are not followed)";
  if (!S_ISREG(existing.st_mode)) return "it exists and is not a regular file";
  Descriptor file(
      openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return std::strerror(errno);
  std::array<unsigned char, kPngSignature.size()> start{};
  size_t got = 0;
  while (got < start.size()) {
    const ssize_t n = read(file.Get(), start.data() + got, start.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < start.size() || !std::equal(start.begin(), start.end(), kPngSignature.begin())) {
    return "it exists and is not a PNG picture (only a picture is replaced)";
  }
  return {};
}

}  // namespace

std::string OutputNameProblem(std::string_view name) {
  if (name.empty()) return "no file named";
  if (name.front() == '/') return "an absolute path; name a file inside the output folder";
  // The system reads a name up to its first NUL: the file written would be another one.
  if (name.find('\0') != std::string_view::npos) return "a NUL byte in the name";
  for (const std::string_view part : Parts(name)) {
    if (part.empty()) return "an empty part in the path";
    if (part == "." || part == "..") {
      return std::string("a ") + std::string(part) + " part; name a file inside the output folder";
    }
    // A hidden file or folder (.bashrc, .ssh, .git) is never a picture the user asked for.
    if (part.front() == '.') {
      return "a part that begins with a dot (" + ShownName(part) +
             "); name a file that is not hidden";
    }
    if (part.size() > kLongestNamePart) {
      return "a part longer than " + std::to_string(kLongestNamePart) + " bytes";
    }
  }
  if (!name.ends_with(kPictureSuffix)) {
    return "not a picture's name; name a file that ends in .png";
  }
  return {};
}

std::string OutputFolderProblem(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return "cannot use the output folder " + ShownName(path) + " (" + std::strerror(errno) +
           "): name a folder that exists";
  }
  if (!S_ISDIR(status.st_mode)) return "the output folder " + ShownName(path) + " is not a folder";
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    return "cannot write into the output folder " + ShownName(path) + " (" + std::strerror(errno) +
           "): name a folder you can write to";
  }
  return {};
}

OutputFolder::~OutputFolder() {
  if (fd_ >= 0) close(fd_);
}

std::runtime_error OutputFolder::Failure(std::string_view name, const std::string& why) const {
  return std::runtime_error("cannot write " + ShownName(name) + " in " + ShownName(path_) + ": " +
                            why);
}

void OutputFolder::CheckName(std::string_view name) const {
  if (const std::string problem = OutputNameProblem(name); !problem.empty()) {
    throw Failure(name, problem);
  }
}

void OutputFolder::Write(std::string_view name, const std::vector<unsigned char>& bytes) {
  const auto fail = [&](const std::string& why) { return Failure(name, why); };
  CheckName(name);
  if (fd_ < 0) {
    // The folder the user named may itself be reached through a link: only what a script names
    // inside it is walked without following one.
    fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
      throw fail(std::string("the output folder cannot be opened (") + std::strerror(errno) + ")");
  }
  const std::vector<std::string_view> parts = Parts(name);
  Descriptor folder(dup(fd_));
  if (folder.Get() < 0) throw fail(std::strerror(errno));
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    const std::string part(parts[k]);
    const int next =
        openat(folder.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      const int error = errno;
      if (error == ELOOP || error == ENOTDIR) {
        throw fail(ShownName(part) + " is not a folder (links are not followed)");
      }
      throw fail(ShownName(part) + ": " + std::strerror(error));
    }
    folder.Reset(next);
  }
  const std::string leaf(parts.back());
  if (const std::string problem = ReplaceableProblem(folder.Get(), leaf); !problem.empty()) {
    throw fail(problem);
  }
  // The picture is written into a file with no name yet, so that nothing is left behind by a run
  // killed mid-write, and linked in under a short name of its own that then takes the file's name
  // in one step. Where the file system has no unnamed files, a short named one stands in.
  Descriptor file(openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  std::string temporary;
  if (file.Get() < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw fail(std::strerror(errno));
    for (int attempt = 0; file.Get() < 0; ++attempt) {
      temporary = SpareName();
      file.Reset(openat(folder.Get(), temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (file.Get() < 0 && (errno != EEXIST || attempt > 100)) throw fail(std::strerror(errno));
    }
  }
  // Every step checked: a full disk shows in a write, a sync or the close.
  int error = 0;
  if (!WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0) error = errno;
  if (error == 0 && temporary.empty()) {
    for (int attempt = 0; temporary.empty(); ++attempt) {
      temporary = SpareName();
      if (LinkUnnamed(file.Get(), folder.Get(), temporary)) break;
      temporary.clear();
      if (errno != EEXIST || attempt > 100) {
        error = errno;
        break;
      }
    }
  }
  if (file.Close() != 0 && error == 0) error = errno;
  if (error == 0 && renameat(folder.Get(), temporary.c_str(), folder.Get(), leaf.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    if (!temporary.empty()) unlinkat(folder.Get(), temporary.c_str(), 0);
    throw fail(std::strerror(error));
  }
}

}  // namespace quadrop
