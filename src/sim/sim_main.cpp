// quadrop-sim: runs the game core on a virtual clock, driven by a script.
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/screenshot.h"
#include "sim/script_runner.h"

namespace {

int Usage() {
  std::cerr << "usage: quadrop-sim [--seed N] [SCRIPT]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  quadrop::ScriptOptions options;
  options.screenshot = quadrop::MakeScreenshotWriter();
  const char* script_path = nullptr;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--seed") == 0 && k + 1 < argc) {
      const std::string value = argv[++k];
      const auto result = std::from_chars(value.data(), value.data() + value.size(), options.seed);
      if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return Usage();
    } else if (argv[k][0] == '-' && argv[k][1] != '\0') {
      return Usage();
    } else if (script_path == nullptr) {
      script_path = argv[k];
    } else {
      return Usage();
    }
  }
  if (script_path == nullptr) return quadrop::RunScript(std::cin, std::cout, std::cerr, options);
  std::ifstream script(script_path);
  if (!script) {
    std::cerr << "quadrop-sim: cannot read " << script_path << '\n';
    return 2;
  }
  return quadrop::RunScript(script, std::cout, std::cerr, options);
}
