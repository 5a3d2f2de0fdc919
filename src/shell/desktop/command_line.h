#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quadrop {

// How the player asked the game to run.
struct GameOptions {
  std::optional<std::string> record_file;  // write the game to this file as a simulator script
  std::optional<std::string> replay_file;  // play back such a script
  std::optional<std::string> output_dir;   // where the replay's screenshots go
  std::optional<int64_t> replay_at_ms;     // open the replay paused at this moment of the script
  std::optional<int> scale;                // the window drawn 1, 2 or 3 times as large
  bool fullscreen = false;
  std::optional<uint32_t> seed;  // instead of the clock
};

// `quadrop [--record FILE] [--replay FILE [--output-dir DIR] [--at MS]] [--scale N] [--fullscreen]
// [--seed N] [--help|-h] [--version]`, read.
struct GameCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  GameOptions options;
  std::string error;  // what is wrong, for Action::Error
};

// Reads the arguments after the program name. Options come one by one, a value either as the
// next argument or after `=`; a later option overrides an earlier one. --help and --version answer
// at once, so what follows them is not looked at.
GameCommandLine ParseGameCommandLine(std::span<const std::string_view> args);

std::string_view GameUsage();
std::string_view GameVersion();

// What the game does for a command line that is not a run: the usage or the version on `out`
// (status 0), or `quadrop: <what is wrong>` and the usage on `err` (status 2).
int AnswerGameCommandLine(const GameCommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace quadrop
