#include "shell/desktop/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "shell/desktop/startup_error.h"

namespace quadrop {
namespace {

std::string Reason() {
  return std::strerror(errno);
}

}  // namespace

WholeFile::WholeFile(std::string path) : path_(std::move(path)) {
  std::string pattern = path_ + ".XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    throw StartupError("cannot write " + path_ + " (" + Reason() +
                       "): name a file in a folder you can write to");
  }
  temporary_ = pattern;
  // As a file made with open() would be: readable by others, as the umask allows.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

WholeFile::~WholeFile() {
  if (fd_ >= 0) {
    close(fd_);
    unlink(temporary_.c_str());
  }
}

void WholeFile::Commit(const std::string& text) {
  if (fd_ < 0) throw std::runtime_error("cannot write " + path_ + " twice");
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot write " + path_ + " (" + Reason() + ")");
    written += static_cast<size_t>(n);
  }
  if (fsync(fd_) != 0 || close(fd_) != 0) {
    fd_ = -1;
    unlink(temporary_.c_str());
    throw std::runtime_error("cannot write " + path_ + " (" + Reason() + ")");
  }
  fd_ = -1;
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const std::string reason = Reason();
    unlink(temporary_.c_str());
    throw std::runtime_error("cannot write " + path_ + " (" + reason + ")");
  }
}

}  // namespace quadrop
