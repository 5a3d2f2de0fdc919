#include "scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quadrop::e2e {

ScratchDirectory::ScratchDirectory() {
  char path[] = "/tmp/quadrop-e2e-XXXXXX";
  if (mkdtemp(path) == nullptr) throw std::runtime_error("cannot make a scratch directory");
  path_ = path;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& text,
                                    bool executable) {
  const std::string path = path_ + "/" + name;
  {
    std::ofstream out(path);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  if (executable) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

std::string ScratchDirectory::MakeSubdirectory(const std::string& name) {
  const std::string path = path_ + "/" + name;
  std::filesystem::create_directories(path);
  return path;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace quadrop::e2e
