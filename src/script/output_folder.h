#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quadrop {

// Whether `name` is a plain relative path a script may write to: not empty, not absolute, no
// `.` or `..` part and no empty part. Empty when it is, else what is wrong with it.
std::string OutputNameProblem(std::string_view name);

// Empty when `path` is a folder a script's files can be written into, else a one-line message
// naming it, what is wrong and the fix.
std::string OutputFolderProblem(const std::string& path);

// The folder a script's files go into, and nowhere else. A name is walked inside it one folder at
// a time without following a symbolic link; only a regular file is ever replaced, and a file
// appears whole (a temporary file beside it takes its name once written and synced) or not at all.
class OutputFolder {
 public:
  // The folder is opened on the first write: a script that writes nothing needs none.
  explicit OutputFolder(std::string path) : path_(std::move(path)) {}
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Writes `bytes` as the file `name` inside the folder; throws std::runtime_error, naming the
  // file and the reason, when it cannot.
  void Write(std::string_view name, const std::vector<unsigned char>& bytes);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace quadrop
