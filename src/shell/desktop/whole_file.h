#pragma once

#include <string>
#include <string_view>

namespace quadrop {

// A file written as it goes that takes its name only once it is complete. The text goes into a
// file of the target's folder that has no name yet (O_TMPFILE; where the file system cannot make
// one, a hidden temporary file beside the target), so nothing is left behind by a process that
// dies, even by SIGKILL; Commit links it in under the target's name. Each append reaches the disk
// at once, so a full disk shows when it happens. A target that exists and is not a regular file
// (a device, a pipe) is written into directly, never replaced.
class WholeFile {
 public:
  // Throws StartupError, naming the path and the fix, when the file cannot be written: a folder,
  // a read-only file, a folder that does not exist or that cannot be written.
  explicit WholeFile(std::string path);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Adds `text`; throws std::runtime_error, naming the file and the reason, when it cannot.
  void Append(std::string_view text);
  // Adds `rest` and gives the file its name; throws std::runtime_error when that fails.
  void Commit(std::string_view rest);
  const std::string& Path() const { return path_; }

 private:
  [[noreturn]] void Fail(const std::string& reason);

  std::string path_;
  std::string temporary_;  // a named temporary file, where there is no O_TMPFILE
  bool direct_ = false;    // written into the target itself (not a regular file)
  int fd_ = -1;
};

}  // namespace quadrop
