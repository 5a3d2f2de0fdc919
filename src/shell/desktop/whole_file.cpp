#include "shell/desktop/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

#include "shell/desktop/startup_error.h"

namespace quadrop {
namespace {

std::string Reason(int error = errno) {
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name beside `path` that nothing has yet.
std::string SpareName(const std::string& path) {
  static std::minstd_rand random(static_cast<unsigned>(getpid()) ^ std::random_device{}());
  return path + "." + std::to_string(random() % 1'000'000'000) + ".tmp";
}

// Gives the unnamed file `fd` the name `name`.
bool LinkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;
  // Without /proc mounted (this one needs the right to find files by their descriptors).
  return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

WholeFile::WholeFile(std::string path) : path_(std::move(path)) {
  const std::string fix = ": name a file in a folder you can write to";
  struct stat existing {};
  if (stat(path_.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      throw StartupError(path_ + " is a folder: name a file to record into");
    }
    if (!S_ISREG(existing.st_mode)) {
      // A device or a pipe: written into, as a shell's redirection would. A pipe with no reader
      // is refused at once instead of holding the game up.
      fd_ = open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (fd_ < 0) throw StartupError("cannot write " + path_ + " (" + Reason() + ")" + fix);
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
      direct_ = true;
      return;
    }
    // Even where the user may replace it (the folder is writable, or the user is root), a file
    // made read-only is kept.
    if ((existing.st_mode & 0222) == 0 || access(path_.c_str(), W_OK) != 0) {
      throw StartupError(path_ + " is read-only: name another file, or make it writable");
    }
  } else if (errno != ENOENT) {
    throw StartupError("cannot write " + path_ + " (" + Reason() + ")" + fix);
  }
  const std::string folder = FolderOf(path_);
  fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one beside the target, removed at the end.
    std::string pattern = folder + "/." + path_.substr(path_.rfind('/') + 1) + ".XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) {
      temporary_ = pattern;
      const mode_t mask = umask(0);
      umask(mask);
      fchmod(fd_, 0666 & ~mask);
    }
  }
  if (fd_ < 0) throw StartupError("cannot write " + path_ + " (" + Reason() + ")" + fix);
}

WholeFile::~WholeFile() {
  if (fd_ < 0) return;
  close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void WholeFile::Fail(const std::string& reason) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  throw std::runtime_error("cannot write the recording " + path_ + " (" + reason + ")");
}

void WholeFile::Append(std::string_view text) {
  if (fd_ < 0) throw std::runtime_error("cannot write " + path_ + " after it is complete");
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(n == 0 ? Reason(ENOSPC) : Reason());
    written += static_cast<size_t>(n);
  }
}

void WholeFile::Commit(std::string_view rest) {
  Append(rest);
  if (direct_) {
    // A device need not keep what it is given: only a failed close counts.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) Fail(Reason());
    return;
  }
  if (fsync(fd_) != 0) Fail(Reason());
  if (!temporary_.empty()) {
    if (close(fd_) != 0) Fail(Reason());
    fd_ = -1;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(Reason());
    temporary_.clear();
    return;
  }
  // Linked in under a spare name, which then takes the target's name in one step.
  std::string spare;
  for (int attempt = 0;; ++attempt) {
    spare = SpareName(path_);
    if (LinkUnnamed(fd_, spare)) break;
    if (errno != EEXIST || attempt == 100) Fail(Reason());
  }
  if (std::rename(spare.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    unlink(spare.c_str());
    Fail(Reason(error));
  }
  const int fd = fd_;
  fd_ = -1;
  close(fd);
}

}  // namespace quadrop
