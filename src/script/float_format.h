#pragma once

#include <string>

namespace quadrop {

// A float in its shortest form that reads back to the same float, as std::to_chars writes it:
// the fewest significant digits that round-trip, in plain or scientific notation, whichever is
// shorter (plain when both are as long).
std::string FormatFloat(float value);

// The same, worked out with printf and strtof alone, for a standard library without
// std::to_chars for floats (the browser's).
std::string FormatFloatByPrintf(float value);

}  // namespace quadrop
