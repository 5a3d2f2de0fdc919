#pragma once

#include <string>
#include <vector>

namespace quadrop::e2e {

// A directory of its own under /tmp for one test, removed with everything in it when this
// object goes.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return path_; }
  // Writes a file in the directory and gives its path; `executable` makes it a program.
  std::string Write(const std::string& name, const std::string& text, bool executable = false);
  std::string MakeSubdirectory(const std::string& name);

 private:
  std::string path_;
};

// A whole file's text; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace quadrop::e2e
