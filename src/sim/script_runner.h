#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace quadrop {

class Program;

// Draws the client area of a program into a PNG file; throws std::runtime_error on failure.
using ScreenshotWriter = std::function<void(const Program&, const std::string& file)>;

struct ScriptOptions {
  uint32_t seed = 1;            // a script's own `seed` command takes its place
  ScreenshotWriter screenshot;  // empty: the build cannot draw
};

// Runs a simulator script against a freshly started program. Prints to `out`; an error in the
// script prints `line N: MESSAGE` to `err` and ends the run. Returns the exit status (0 or 2).
int RunScript(std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options);

}  // namespace quadrop
