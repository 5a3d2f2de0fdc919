#pragma once

#include <string>
#include <string_view>

namespace quadrop {

// A name from outside (a path on the command line, a file named in a script) as a message shows
// it: control characters are written as escapes, so that a name cannot move the terminal's cursor,
// clear a line or pass itself off as another.
std::string ShownName(std::string_view name);

}  // namespace quadrop
