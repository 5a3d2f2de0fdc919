#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace quadrop::testing {

// The lines `#> NAME=VALUE` of a script, without their marks: what a run of it must print.
inline std::string ExpectedOutput(std::string_view script) {
  std::istringstream lines{std::string(script)};
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#> ")) expected += line.substr(3) + "\n";
  }
  return expected;
}

}  // namespace quadrop::testing
