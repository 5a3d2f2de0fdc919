#pragma once

#include <string>

namespace quadrop {

// A file written whole or not at all: the text goes to a temporary file beside it, which takes
// the file's name only once it is complete. The temporary file is made at once, so a path that
// cannot be written is found out before anything is done for it; it is removed again when the
// file is never committed.
class WholeFile {
 public:
  // Throws StartupError, naming the path and the fix, when the file cannot be written.
  explicit WholeFile(std::string path);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Writes `text` and gives it the file's name; throws std::runtime_error when that fails.
  void Commit(const std::string& text);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace quadrop
