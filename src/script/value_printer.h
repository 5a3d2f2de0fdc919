#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "script/float_format.h"

namespace quadrop {

class Program;

// What `print` reads beside the program: how long it has run (since it was created) and the
// last web address it asked to open.
struct ProgramSurroundings {
  TimePoint Time{};
  std::string OpenedUrl;
};

// Reads a named value of a running program as the lines `NAME=VALUE` the simulator prints.
// Throws std::invalid_argument for an unknown name.
std::vector<std::string> PrintValue(const Program& program, const ProgramSurroundings& around,
                                    std::string_view name);

}  // namespace quadrop
