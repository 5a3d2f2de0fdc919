#pragma once

#include <string>
#include <vector>

namespace quadrop::e2e {

// The folder temporary files go in, as gtest's TempDir() finds it: TEST_TMPDIR, else TMPDIR,
// else /tmp. No slash at the end.
std::string TemporaryRoot();
// A new directory of its own in TemporaryRoot(), its name starting with `prefix`.
std::string MakeTemporaryDirectory(const std::string& prefix);

// Where a test leaves what is worth a look after a failure (the last screenshot of a screen that
// did not come): QUADROP_TEST_ARTIFACTS, else `quadrop-e2e-artifacts` in TemporaryRoot(); made
// when first asked for. Never the build folder.
std::string ArtifactsFolder();

// A directory of its own in TemporaryRoot() for one test, removed with everything in it when
// this object goes.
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
