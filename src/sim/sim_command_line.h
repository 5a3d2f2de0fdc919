#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/script_runner.h"

namespace quadrop {

// What `quadrop-sim [--seed N] [--output-dir DIR] [SCRIPT]` asks for.
struct SimCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::optional<uint32_t> seed;
  std::string script = "-";      // "-": standard input
  std::string output_dir = ".";  // where screenshots go
  std::string error;             // what is wrong, for Action::Error
};

SimCommandLine ParseSimCommandLine(std::span<const std::string_view> args);

std::string_view SimUsage();

// The whole of quadrop-sim behind its entry point: parses `args` (without the program name), then
// prints the help or the version, reports a mistake in them, or runs the script from the file or
// from `in`, whose descriptor `in_fd` (when known) is looked at first: a folder or an oversized
// file there is refused as a script file would be. Returns the exit status.
int RunSimCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                      std::ostream& err, const ScreenshotWriter& screenshot, int in_fd = -1);

}  // namespace quadrop
