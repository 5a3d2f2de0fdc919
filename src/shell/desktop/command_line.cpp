/*
 * Reads the game's arguments into a GameCommandLine and answers those that do not start a game.
 * ParseGameCommandLine goes through the arguments once, splitting each at its equals sign,
 * checking its name, fetching its value and storing the result. It prints nothing: a mistake
 * travels back as an Error action with its text, which AnswerGameCommandLine writes out and turns
 * into an exit status. Rules between options are checked after the loop, because the options may
 * come in any order.
 */
#include "shell/desktop/command_line.h"

#include <charconv>
#include <ostream>

#include "core/seed_text.h"
#include "script/script_command.h"

namespace quadrop {
namespace {

// Shown for --help and after every mistake. The limits in it, such as scales 1 to 3, are plain
// text and must be changed together with the checks in ParseGameCommandLine.
constexpr std::string_view kUsage =
    "usage: quadrop [OPTION]...\n"
    "Quadrop, a falling-block puzzle in a well that tilts and turns.\n"
    "\n"
    "Options:\n"
    "  --record FILE   record the game into FILE, a script quadrop-sim can replay\n"
    "  --replay FILE   play back a recording made with --record\n"
    "  --output-dir DIR  where the replay's screenshots go (default: the current folder)\n"
    "  --at MS         open the replay paused at MS milliseconds of its game time\n"
    "  --scale N       draw the window N times as large (1, 2 or 3; default: the desktop's\n"
    "                  scale, from GDK_SCALE or Xft.dpi, else 1); lowered where it does not fit\n"
    "  --fullscreen    fill the screen (F11 switches between the screen and a window)\n"
    "  --seed N        seed the random source with N (0 to 4294967295) instead of the clock\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Controls:\n"
    "  Left, Right     shift the piece one column\n"
    "  Up              turn the piece a quarter turn clockwise\n"
    "  Down            drop the piece one row; hold it to keep dropping\n"
    "  Alt+S, START    start a new game\n"
    "  Alt+P, PAUZA    pause or resume (three pauses per tilt of the well)\n"
    "  Tab             move the focus between START and PAUZA\n"
    "  Space, Enter    press the focused button\n"
    "  F11             fill the screen, or go back to a window\n"
    "  Gamepad         D-pad or left stick as the arrows, Start as START, Back as PAUZA\n"
    "\n"
    "While a replay plays:\n"
    "  Space           pause or play on\n"
    "  Left, Right     5 s back or forward\n"
    "  [, ]            slower or faster (1/4x to 8x)\n"
    "  Home, End       to the start or the end\n"
    "  .               one tick forward while paused\n"
    "\n"
    "See quadrop(6).\n";

// Starts from a fresh GameCommandLine, so options read before the mistake are dropped. The text
// carries no program name or line end; AnswerGameCommandLine adds both.
GameCommandLine Mistake(std::string error) {
  GameCommandLine line;
  line.action = GameCommandLine::Action::Error;
  line.error = std::move(error);
  return line;
}

// The whole text must be the number: "2x", "+2", an empty text and a value too large for the type
// all give nothing.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// One option and, for those that take one, its value: "--name VALUE" or "--name=VALUE".
struct OptionWord {
  // Both views point into the argument's own characters and are valid only as long as those are.
  std::string_view name;
  std::optional<std::string_view> attached;  // after '='
};

// Cuts at the first equals sign, so "--record=a=b" gives the value "a=b". "--seed=" has an
// attached but empty value, unlike "--seed", which has none. Words without two leading dashes stay
// whole.
OptionWord SplitOption(std::string_view arg) {
  const size_t equals = arg.find('=');
  if (!arg.starts_with("--") || equals == std::string_view::npos) return {arg, std::nullopt};
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

}  // namespace

std::string_view GameUsage() {
  return kUsage;
}

std::string_view GameVersion() {
  return QUADROP_VERSION;
}

// Stops at the first mistake, so a --help after it is not reached. The index also moves on inside
// the loop when an option takes the next argument as its value.
GameCommandLine ParseGameCommandLine(std::span<const std::string_view> args) {
  GameCommandLine line;
  GameOptions& options = line.options;
  for (size_t k = 0; k < args.size(); ++k) {
    const OptionWord option = SplitOption(args[k]);
    const std::string name(option.name);
    // A new option with a value needs a place in this list and its own branch below, since the
    // last branch treats whatever remains as --seed.
    const bool takes_value = name == "--record" || name == "--replay" || name == "--scale" ||
                             name == "--seed" || name == "--output-dir" || name == "--at";
    const bool is_flag =
        name == "--help" || name == "-h" || name == "--version" || name == "--fullscreen";
    if (!takes_value && !is_flag) {
      if (!name.starts_with('-')) return Mistake("unexpected argument " + name);
      return Mistake("unknown option " + name);
    }
    // Refuses forms such as "--fullscreen=yes" rather than ignoring the value.
    if (is_flag && option.attached) return Mistake(name + " takes no value");
    // Returns before the checks between options, so "--at 5 --help" still shows the help.
    if (name == "--help" || name == "-h") {
      line.action = GameCommandLine::Action::Help;
      return line;
    }
    if (name == "--version") {
      line.action = GameCommandLine::Action::Version;
      return line;
    }
    if (name == "--fullscreen") {
      options.fullscreen = true;
      continue;
    }

    // The value is the next argument unless that is another long option (`--seed --fullscreen`
    // lacks its N; `--seed -1` has a bad one).
    std::string_view value;
    // An attached value is taken as it is, so "--record=--x" can name a file that starts with
    // dashes.
    if (option.attached) {
      value = *option.attached;
    } else if (k + 1 < args.size() && !args[k + 1].starts_with("--")) {
      // Steps over the value so that the loop does not read it as an option.
      value = args[++k];
    }
    const char* what = name == "--record" || name == "--replay" ? " needs a FILE"
                       : name == "--output-dir"                 ? " needs a DIR"
                       : name == "--at"                         ? " needs MS"
                                                                : " needs N";
    // Catches a missing value, an empty one after the equals sign and an empty argument alike.
    if (value.empty()) return Mistake(name + what);

    if (name == "--record") {
      options.record_file = std::string(value);
    } else if (name == "--replay") {
      options.replay_file = std::string(value);
    } else if (name == "--output-dir") {
      options.output_dir = std::string(value);
    } else if (name == "--at") {
      // Negative numbers do get this far, as only two dashes mark the next argument as an option,
      // so the lower bound has to be checked here.
      const std::optional<int64_t> at = ParseNumber<int64_t>(value);
      if (!at || *at < 0 || *at > kLongestRunMs) {
        return Mistake("bad --at " + std::string(value) + " (milliseconds, 0 to " +
                       std::to_string(kLongestRunMs) + ")");
      }
      options.replay_at_ms = *at;
    } else if (name == "--scale") {
      const std::optional<int> scale = ParseNumber<int>(value);
      if (!scale || *scale < 1 || *scale > 3) {
        return Mistake("bad --scale " + std::string(value) + " (1, 2 or 3)");
      }
      options.scale = *scale;
    } else {
      // Only --seed is left at this point, because takes_value let no other name through.
      options.seed = ParseSeed(value);
      if (!options.seed) return Mistake(BadSeedOption(value));
    }
  }
  // Checked on the finished options, so the order in which the two were given makes no difference.
  if (options.record_file && options.replay_file) {
    return Mistake("--record and --replay cannot be used together");
  }
  if (options.output_dir && !options.replay_file) {
    return Mistake("--output-dir goes with --replay (where its screenshots go)");
  }
  if (options.replay_at_ms && !options.replay_file) {
    return Mistake("--at goes with --replay (where the replay opens)");
  }
  // The action is still Run here, its default, as the other outcomes have returned earlier.
  return line;
}

int AnswerGameCommandLine(const GameCommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.action) {
    case GameCommandLine::Action::Help:
      out << kUsage;
      return 0;
    case GameCommandLine::Action::Version:
      out << "quadrop " << GameVersion() << '\n';
      return 0;
    case GameCommandLine::Action::Error:
      err << "quadrop: " << line.error << '\n' << kUsage;
      return 2;
    // A run writes nothing and also gives 0, so the caller has to look at the action, not the
    // status, to tell it from an answered --help.
    case GameCommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace quadrop
