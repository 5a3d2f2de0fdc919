/*
 * Makes uniquely named folders for tests under gtest's temporary directory, and reads and writes
 * small text files. ScratchDirectory owns its folder and removes it when destroyed, whereas a
 * caller of MakeTemporaryDirectory must remove the folder itself, and the artifacts folder is left
 * in place so that kept files outlast the test.
 */
#include "scratch_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quadrop::e2e {

std::string TemporaryRoot() {
  std::string root = ::testing::TempDir();
  // Paths are built by adding "/" and a name, so "/tmp/" becomes "/tmp"; the size check keeps a
  // root of "/" from becoming empty.
  while (root.size() > 1 && root.back() == '/')
    root.pop_back();
  return root;
}

std::string MakeTemporaryDirectory(const std::string& prefix) {
  std::string path = TemporaryRoot() + "/" + prefix + "XXXXXX";
  // mkdtemp overwrites the six X's in the string itself, so afterwards `path` holds the real,
  // unique name.
  if (mkdtemp(path.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory in " + TemporaryRoot());
  }
  return path;
}

std::string ArtifactsFolder() {
  const char* named = std::getenv("QUADROP_TEST_ARTIFACTS");
  const std::string folder = named != nullptr && *named != '\0'
                                 ? std::string(named)
                                 : TemporaryRoot() + "/quadrop-e2e-artifacts";
  // A folder that exists already is fine, and a failure is not reported here: it shows when the
  // caller writes into the folder.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

ScratchDirectory::ScratchDirectory() : path_(MakeTemporaryDirectory("quadrop-e2e-")) {}

ScratchDirectory::~ScratchDirectory() {
  // The overload with an error code reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& text,
                                    bool executable) {
  const std::string path = path_ + "/" + name;
  {
    // The inner block closes the file before its mode changes and before the caller gets the path
    // to read or run.
    std::ofstream out(path);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  // Replaces the mode rather than adding to it: the owner may read, write and run the file, others
  // nothing.
  if (executable) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

std::string ScratchDirectory::MakeSubdirectory(const std::string& name) {
  const std::string path = path_ + "/" + name;
  // Creates missing parents too, so a name such as "a/b" works, and an existing folder is no
  // error.
  std::filesystem::create_directories(path);
  return path;
}

std::string ReadTextFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Empty lines are kept and a final newline adds none: "a\n\nb\n" gives "a", "" and "b", and
  // empty text gives no lines.
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace quadrop::e2e
