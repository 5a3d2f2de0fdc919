#include "shell/desktop/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/shown_name.h"
#include "core/unnamed_file.h"
#include "shell/desktop/startup_error.h"

namespace quadrop {
namespace {

std::string Reason(int error = errno) {
  return std::strerror(error);
}

// A name for a file of the folder that is not the target yet, as short whatever the target's.
std::string SpareName() {
  static std::minstd_rand random(static_cast<unsigned>(getpid()) ^ std::random_device{}());
  return ".quadrop-rec-" + std::to_string(random() % 1'000'000'000) + ".tmp";
}

// A new file of `folder` under a spare name, which goes to `name`; -1 (errno set) when none can
// be made.
int CreateSpare(int folder, std::string& name) {
  for (int attempt = 0;; ++attempt) {
    name = SpareName();
    const int fd =
        openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

bool WriteAll(int fd, const char* text, size_t size, int& error) {
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, text + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n == 0 ? ENOSPC : errno;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

WholeFile::WholeFile(std::string path, Unnamed unnamed) : path_(std::move(path)) {
  try {
    Open(unnamed);
  } catch (...) {
    if (fd_ >= 0) close(fd_);
    if (folder_ >= 0) close(folder_);
    throw;
  }
}

void WholeFile::Open(Unnamed unnamed) {
  const std::string shown = ShownName(path_);
  const std::string fix = ": name a file in a folder you can write to";
  const size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path_.substr(0, slash);
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  if (name_.empty()) throw StartupError(shown + " is a folder: name a file to record into");
  folder_ = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) throw StartupError("cannot write " + shown + " (" + Reason() + ")" + fix);
  // Refused here rather than by the rename at the end, with the game lost.
  long longest = fpathconf(folder_, _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  if (name_.size() > static_cast<size_t>(longest)) {
    throw StartupError("cannot write " + shown + ": its name is " + std::to_string(name_.size()) +
                       " bytes long, and its folder takes at most " + std::to_string(longest) +
                       ": name a shorter file");
  }
  struct stat existing {};
  if (fstatat(folder_, name_.c_str(), &existing, 0) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      throw StartupError(shown + " is a folder: name a file to record into");
    }
    if (!S_ISREG(existing.st_mode)) {
      // A device or a pipe: written into, as a shell's redirection would, but never waited on.
      // A pipe with no reader is refused at once.
      fd_ = openat(folder_, name_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (fd_ < 0) throw StartupError("cannot write " + shown + " (" + Reason() + ")" + fix);
      direct_ = true;
      return;
    }
    // Even where the user may replace it (the folder is writable, or the user is root), a file
    // made read-only is kept.
    if ((existing.st_mode & 0222) == 0 || faccessat(folder_, name_.c_str(), W_OK, 0) != 0) {
      throw StartupError(shown + " is read-only: name another file, or make it writable");
    }
  } else if (errno != ENOENT) {
    throw StartupError("cannot write " + shown + " (" + Reason() + ")" + fix);
  }
  if (unnamed == Unnamed::kWherePossible) {
    fd_ = openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      unnamed_ = true;
      return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      throw StartupError("cannot write " + shown + " (" + Reason() + ")" + fix);
    }
  }
  // A file system without unnamed files: a named one, removed again at once and kept open.
  std::string spare;
  fd_ = CreateSpare(folder_, spare);
  if (fd_ < 0) throw StartupError("cannot write " + shown + " (" + Reason() + ")" + fix);
  unlinkat(folder_, spare.c_str(), 0);
}

WholeFile::~WholeFile() {
  if (fd_ >= 0) close(fd_);
  if (folder_ >= 0) close(folder_);
}

void WholeFile::Fail(const std::string& reason) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  const std::string lost = direct_ && passed_ > 0
                               ? "only its first " + std::to_string(passed_) + " bytes were written"
                               : "the session was not recorded";
  throw std::runtime_error("the recording could not be written to " + ShownName(path_) + " (" +
                           reason + "): " + lost);
}

void WholeFile::Append(std::string_view text) {
  if (fd_ < 0) {
    throw std::runtime_error("cannot write " + ShownName(path_) + " after it is complete");
  }
  if (!direct_) {
    int error = 0;
    if (!WriteAll(fd_, text.data(), text.size(), error)) Fail(Reason(error));
    return;
  }
  waiting_.append(text);
  Pass();
  if (waiting_.size() > kMostWaiting) {
    Fail("not read: " + std::to_string(kMostWaiting >> 20) + " MiB waiting");
  }
}

void WholeFile::Pass() {
  size_t taken = 0;
  int error = 0;
  while (taken < waiting_.size()) {
    const ssize_t n = write(fd_, waiting_.data() + taken, waiting_.size() - taken);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      error = n == 0 ? ENOSPC : errno;
      break;
    }
    taken += static_cast<size_t>(n);
  }
  waiting_.erase(0, taken);
  passed_ += taken;
  if (error != 0) Fail(Reason(error));
}

void WholeFile::Commit(std::string_view rest) {
  Append(rest);
  if (direct_) {
    using std::chrono::steady_clock;
    const steady_clock::time_point deadline = steady_clock::now() + kLastWait;
    while (!waiting_.empty()) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
      if (left <= 0) {
        Fail("not read within " + std::to_string(kLastWait.count() / 1000) + " s");
      }
      pollfd target{fd_, POLLOUT, 0};
      if (poll(&target, 1, static_cast<int>(left)) < 0 && errno != EINTR) Fail(Reason());
      Pass();
    }
    // A device need not keep what it is given: only a failed close counts.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) Fail(Reason());
    return;
  }
  if (fsync(fd_) != 0) Fail(Reason());
  if (unnamed_) {
    LinkAndRename();
  } else {
    CopyAndRename();
  }
  const int fd = fd_;
  fd_ = -1;
  close(fd);
}

void WholeFile::LinkAndRename() {
  // Linked in under a spare name, which then takes the target's name in one step.
  std::string spare;
  for (int attempt = 0;; ++attempt) {
    spare = SpareName();
    if (LinkUnnamed(fd_, folder_, spare)) break;
    if (errno != EEXIST || attempt == 100) Fail(Reason());
  }
  if (renameat(folder_, spare.c_str(), folder_, name_.c_str()) != 0) {
    const int error = errno;
    unlinkat(folder_, spare.c_str(), 0);
    Fail(Reason(error));
  }
}

void WholeFile::CopyAndRename() {
  // The text's own file has no name any more: a copy takes a spare name, then the target's.
  std::string spare;
  const int copy = CreateSpare(folder_, spare);
  if (copy < 0) Fail(Reason());
  const auto give_up = [&](int error) {
    close(copy);
    unlinkat(folder_, spare.c_str(), 0);
    Fail(Reason(error));
  };
  std::vector<char> buffer(1 << 16);
  off_t at = 0;
  for (;;) {
    const ssize_t n = pread(fd_, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) give_up(errno);
    if (n == 0) break;
    int error = 0;
    if (!WriteAll(copy, buffer.data(), static_cast<size_t>(n), error)) give_up(error);
    at += n;
  }
  if (fsync(copy) != 0) give_up(errno);
  if (close(copy) != 0) {
    const int error = errno;
    unlinkat(folder_, spare.c_str(), 0);
    Fail(Reason(error));
  }
  if (renameat(folder_, spare.c_str(), folder_, name_.c_str()) != 0) {
    const int error = errno;
    unlinkat(folder_, spare.c_str(), 0);
    Fail(Reason(error));
  }
}

}  // namespace quadrop
