#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quadrop {

// Whether `name` is a plain relative path a script may write a picture to: not empty, not
// absolute, no empty part, no part that begins with a dot (`.`, `..` and hidden files alike), no
// part longer than a folder takes, and ending in `.png`. Empty when it is, else what is wrong
// with it.
std::string OutputNameProblem(std::string_view name);

// Empty when `path` is a folder a script's files can be written into, else a one-line message
// naming it, what is wrong and the fix.
std::string OutputFolderProblem(const std::string& path);

// The folder a script's pictures go into, and nowhere else. A name is walked inside it one folder
// at a time without following a symbolic link; only a regular file that is itself a PNG picture
// (an earlier screenshot) is ever replaced, and a file appears whole (written unnamed beside it,
// it takes its name once synced) or not at all.
class OutputFolder {
 public:
  // The folder is opened on the first write: a script that writes nothing needs none.
  explicit OutputFolder(std::string path) : path_(std::move(path)) {}
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Writes `bytes` as the file `name` inside the folder; throws std::runtime_error, naming the
  // file and the reason, when it cannot (`name` breaks OutputNameProblem's rules, or names
  // something that is not a picture). Nothing is written then.
  void Write(std::string_view name, const std::vector<unsigned char>& bytes);

  // Throws what Write throws for a name that breaks OutputNameProblem's rules; writes nothing.
  void CheckName(std::string_view name) const;

  const std::string& Path() const { return path_; }

 private:
  std::runtime_error Failure(std::string_view name, const std::string& why) const;

  std::string path_;
  int fd_ = -1;
};

}  // namespace quadrop
