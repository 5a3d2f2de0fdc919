#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quadrop {

class Program;
class SimMachine;

// Reads a named value of a running program as the lines `NAME=VALUE` the simulator prints.
// Throws std::invalid_argument for an unknown name.
std::vector<std::string> PrintValue(const Program& program, const SimMachine& machine,
                                    std::string_view name);

// A float in its shortest form that reads back to the same float.
std::string FormatFloat(float value);

}  // namespace quadrop
