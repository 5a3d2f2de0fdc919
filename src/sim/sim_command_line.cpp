/*
 * Turns the simulator's arguments into a SimCommandLine, then acts on it. ParseSimCommandLine does
 * no input or output and reports a mistake as an Error action with its text. RunSimCommandLine
 * prints the help, the version or the error, or else fills the script options, checks the output
 * folder, opens the script and leaves the rest to RunScript. It returns 0 for help and version, 2
 * for a problem found before the script starts, and otherwise RunScript's result.
 */
#include "sim/sim_command_line.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <ostream>

#include "core/seed_text.h"
#include "core/shown_name.h"
#include "script/output_folder.h"
#include "script/script_file.h"

namespace quadrop {
namespace {

constexpr std::string_view kUsage =
    "usage: quadrop-sim [--seed N] [--output-dir DIR] [SCRIPT]\n"
    "       quadrop-sim --help | --version\n"
    "Runs the Quadrop game core on a virtual clock, driven by a script read from SCRIPT, or\n"
    "from standard input when SCRIPT is - or not given.\n"
    "\n"
    "Options:\n"
    "  --seed N          seed the random source with N (0 to 4294967295; default 1)\n"
    "  --output-dir DIR  write screenshots into DIR (default: the current folder)\n"
    "  -h, --help        print this help and exit\n"
    "  --version         print the version and exit\n"
    "\n"
    "Script commands, one a line (# starts a comment):\n"
    "  seed N                 seed the random source (before any other command)\n"
    "  wait MS                advance virtual time by MS milliseconds\n"
    "  press KEY, release KEY hold or let go of left, right, up or down\n"
    "  click CONTROL          click start, pause or link\n"
    "  focus on|off           make the window active or inactive\n"
    "  close                  ask the window to close\n"
    "  answer yes|no|dismiss  answer the close question\n"
    "  rand V...              queue the next random draws\n"
    "  row R CELLS            set row R of the well (0-9 per cell, . for empty)\n"
    "  late TimerN MS         a recorded tick of TimerN that came MS ms late\n"
    "  print NAME...          print values as NAME=VALUE\n"
    "  screenshot FILE.png    draw the window's client area into a PNG file; FILE.png is the\n"
    "                         rest of the line, a relative path inside the output folder with\n"
    "                         no hidden part, replacing only an earlier PNG picture\n"
    "\n"
    "A run is bounded: scripts of at most 16 MiB, lines of at most 4096 bytes, 24 hours of\n"
    "game time, 100 screenshots.\n"
    "See quadrop-sim(6) for the names print knows.\n";

// Lets the parser return a mistake in one statement; values read from earlier arguments are
// dropped with the line they were in.
SimCommandLine Mistake(std::string error) {
  SimCommandLine line;
  line.action = SimCommandLine::Action::Error;
  line.error = std::move(error);
  return line;
}

}  // namespace

std::string_view SimUsage() {
  return kUsage;
}

// Reads from left to right and stops at the first mistake, help or version. So "--help --bogus"
// shows the help, while "--bogus --help" is a mistake.
SimCommandLine ParseSimCommandLine(std::span<const std::string_view> args) {
  SimCommandLine line;
  bool have_script = false;
  bool options_done = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
    // A lone "-" is too short to be an option and becomes the SCRIPT, which stands for standard
    // input. After "--" nothing is an option, so "-- -x" names a script called "-x".
    const bool is_option = !options_done && arg.size() > 1 && arg[0] == '-';
    if (is_option && arg == "--") {
      options_done = true;
    } else if (is_option && (arg == "--help" || arg == "-h")) {
      line.action = SimCommandLine::Action::Help;
      return line;
    } else if (is_option && (arg == "--output-dir" || arg.starts_with("--output-dir="))) {
      std::string_view value;
      if (arg == "--output-dir") {
        if (k + 1 == args.size()) return Mistake("--output-dir needs a DIR");
        // The next argument is taken as the value whatever it looks like, even with a leading
        // dash, and the ++k keeps the loop from reading it again.
        value = args[++k];
      } else {
        // "--output-dir=shots" leaves "shots".
        value = arg.substr(std::string_view("--output-dir=").size());
      }
      // Catches both "--output-dir=" and an empty separate argument. When the option is repeated,
      // the last folder holds.
      if (value.empty()) return Mistake("--output-dir needs a DIR");
      line.output_dir = value;
    } else if (is_option && arg == "--version") {
      line.action = SimCommandLine::Action::Version;
      return line;
    } else if (is_option && (arg == "--seed" || arg.starts_with("--seed="))) {
      std::string_view value;
      if (arg == "--seed") {
        if (k + 1 == args.size()) return Mistake("--seed needs N");
        value = args[++k];
      } else {
        value = arg.substr(std::string_view("--seed=").size());
      }
      if (value.empty()) return Mistake("--seed needs N");
      // The seed stays empty unless the option is given, which is how RunSimCommandLine knows
      // whether to replace the default. Text that is no seed ends the parsing with an error.
      line.seed = ParseSeed(value);
      if (!line.seed) {
        return Mistake(BadSeedOption(value));
      }
    } else if (is_option) {
      return Mistake("unknown option " + ShownName(arg));
    } else if (have_script) {
      // A flag records that a script was named, since line.script alone could not tell an explicit
      // "-" from none given.
      return Mistake("more than one SCRIPT: " + ShownName(arg));
    } else {
      line.script = arg;
      have_script = true;
    }
  }
  return line;
}

// `in` is read only when the script is "-". `in_fd` is the descriptor checked before that reading;
// a negative one skips the check, for a stream that has no descriptor.
int RunSimCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                      std::ostream& err, const ScreenshotWriter& screenshot, int in_fd) {
  const SimCommandLine line = ParseSimCommandLine(args);
  switch (line.action) {
    case SimCommandLine::Action::Help:
      out << kUsage;
      return 0;
    case SimCommandLine::Action::Version:
      out << "quadrop-sim " << QUADROP_VERSION << '\n';
      return 0;
    case SimCommandLine::Action::Error:
      // A mistake in the arguments is followed by the usage; the folder and script problems below
      // print only their own line.
      err << "quadrop-sim: " << line.error << '\n' << kUsage;
      return 2;
    case SimCommandLine::Action::Run:
      break;
  }
  ScriptOptions options;
  // Without --seed the default in ScriptOptions stays.
  if (line.seed) options.seed = *line.seed;
  options.screenshot = screenshot;
  options.output_folder = line.output_dir;
  // Checked before the script is opened or read, so a bad folder stops the run before any command
  // has had an effect.
  if (const std::string problem = OutputFolderProblem(line.output_dir); !problem.empty()) {
    err << "quadrop-sim: " << problem << '\n';
    return 2;
  }
  if (line.script == "-") {
    if (in_fd >= 0) {
      if (const std::string problem = StandardInputProblem(in_fd); !problem.empty()) {
        err << "quadrop-sim: " << problem << '\n';
        return 2;
      }
    }
    return RunScript(in, out, err, options);
  }
  // Declared outside the if, because RunScript reads from it after the check.
  std::ifstream script;
  if (const std::string problem = OpenScript(line.script, script); !problem.empty()) {
    err << "quadrop-sim: " << problem << '\n';
    return 2;
  }
  return RunScript(script, out, err, options);
}

}  // namespace quadrop
