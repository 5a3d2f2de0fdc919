/*
 * Runs the simulator's command line inside the test, with string streams in place of the standard
 * ones, and checks the exit status and the exact text on both outputs. Help, version and finished
 * scripts give status 0, while mistakes and unreadable scripts give 2. Seeded runs are compared
 * with the same script run directly, without a command line, so the option handling is tested
 * apart from the game's own output.
 */
#include "sim/sim_command_line.h"
#include "script_result.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quadrop {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A script whose output depends on the seed: the first piece and the next one.
constexpr const char* kSeededScript =
    "wait 6070\nclick start\nprint PieceType PieceRotation NextType NextRotation\n";

// The arguments are views, so the strings behind them must outlive the call. Each call has streams
// of its own, and nothing carries over from one run to the next.
Outcome RunSimWith(std::vector<std::string_view> args, const std::string& stdin_text = "") {
  std::istringstream in(stdin_text);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSimCommandLine(args, in, out, err, {});
  return {status, out.str(), err.str()};
}

// The reference for the seed tests: the seed goes straight into the options and no argument is
// parsed.
std::string ScriptOutput(uint32_t seed) {
  ScriptOptions options;
  options.seed = seed;
  return testing::RunScriptText(kSeededScript, options).out;
}

TEST(SimCommandLineTest, HelpAndVersionGoToStandardOutput) {
  const std::string version = std::string("quadrop-sim ") + QUADROP_VERSION + "\n";
  // Arguments are taken from left to right: --version answers before --bogus is reached, and
  // --help wins over a script named before it, which is not opened.
  const struct {
    std::vector<std::string_view> args;
    std::string out;
  } cases[] = {
      {{"--help"}, std::string(SimUsage())},
      {{"-h"}, std::string(SimUsage())},
      {{"script.sim", "--help"}, std::string(SimUsage())},
      {{"--version"}, version},
      {{"--seed", "3", "--version", "--bogus"}, version},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunSimWith(c.args);
    EXPECT_EQ(outcome.status, 0) << c.args[0];
    EXPECT_EQ(outcome.out, c.out) << c.args[0];
    EXPECT_EQ(outcome.err, "") << c.args[0];
  }
  EXPECT_TRUE(
      SimUsage().starts_with("usage: quadrop-sim [--seed N] [--output-dir DIR] [SCRIPT]\n"));
}

TEST(SimCommandLineTest, MistakesNameWhatIsWrongThenTheUsageOnStandardError) {
  // The first mistake ends the reading, so --bogus before --help is still an error. 4294967296 is
  // one more than the largest 32-bit seed, and 12abc shows that a number with a tail is refused
  // whole.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x", "script.sim"}, "unknown option -x"},
      {{"--seed"}, "--seed needs N"},
      {{"--seed", "x"}, "bad --seed x (a whole number from 0 to 4294967295)"},
      {{"--seed", "-1"}, "bad --seed -1 (a whole number from 0 to 4294967295)"},
      {{"--seed", "4294967296"}, "bad --seed 4294967296 (a whole number from 0 to 4294967295)"},
      {{"--seed", "12abc"}, "bad --seed 12abc (a whole number from 0 to 4294967295)"},
      {{"--seed="}, "--seed needs N"},
      {{"a.sim", "b.sim"}, "more than one SCRIPT: b.sim"},
      {{"-", "-"}, "more than one SCRIPT: -"},
      {{"--bogus", "--help"}, "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    // A good script waits on the input, so the empty output below shows that nothing was run after
    // a mistake.
    const Outcome outcome = RunSimWith(c.args, "print Time\n");
    EXPECT_EQ(outcome.status, 2) << c.error;
    EXPECT_EQ(outcome.out, "") << c.error;
    EXPECT_EQ(outcome.err, "quadrop-sim: " + c.error + "\n" + std::string(SimUsage()));
  }
}

TEST(SimCommandLineTest, ScriptComesFromStandardInputOrTheFile) {
  // A folder of this run's own, so that runs side by side do not share the file.
  std::string folder =
      (std::filesystem::path(::testing::TempDir()) / "quadrop-sim-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in place, so the string must be writable
  // and holds the final path afterwards.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(folder) / "run.sim";
  // The unnamed stream closes at the end of this statement, so the text is on disk before a run
  // reads it. The file prints 25 and the standard input 0, so the output tells which of the two
  // was read.
  std::ofstream(file) << "wait 25\nprint Time\n";
  // Kept in a variable because the cases hold only views of it; a temporary string would be gone
  // before the loop.
  const std::string path = file.string();
  const struct {
    std::vector<std::string_view> args;
    std::string out;
  } cases[] = {
      {{}, "Time=0\n"},
      {{"-"}, "Time=0\n"},
      {{"--", "-"}, "Time=0\n"},
      {{path}, "Time=25\n"},
      {{"--seed", "5", path}, "Time=25\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunSimWith(c.args, "print Time\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
  }
  std::filesystem::remove_all(folder);
}

TEST(SimCommandLineTest, UnreadableScriptIsAnError) {
  const Outcome missing = RunSimWith({"/nonexistent/run.sim"});
  EXPECT_EQ(missing.status, 2);
  // The whole error text is compared, so this also holds that no usage follows, unlike after a
  // mistake in the arguments.
  EXPECT_EQ(missing.err,
            "quadrop-sim: cannot read /nonexistent/run.sim (No such file or directory): name a "
            "script file that exists and that you can read\n");
  // After --, a name that starts with a dash is a script.
  const Outcome dashed = RunSimWith({"--", "-weird.sim"});
  EXPECT_EQ(dashed.status, 2);
  EXPECT_EQ(dashed.err,
            "quadrop-sim: cannot read -weird.sim (No such file or directory): name a script "
            "file that exists and that you can read\n");
}

TEST(SimCommandLineTest, SeedOptionSeedsTheRun) {
  // If both seeds gave the same pieces, the checks below would pass even with the option ignored.
  ASSERT_NE(ScriptOutput(7), ScriptOutput(1));
  // Both spellings must work, and of two --seed options the last one counts: 1 and then 7 plays
  // seed 7.
  for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"--seed", "7"},
                                                    {"--seed=7"},
                                                    {"--seed", "1", "--seed", "7"}}) {
    const Outcome outcome = RunSimWith(args, kSeededScript);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, ScriptOutput(7)) << args.back();
  }
  // Without the option the run is that of seed 1.
  EXPECT_EQ(RunSimWith({}, kSeededScript).out, ScriptOutput(1));
  // A script's own seed wins over the option.
  EXPECT_EQ(RunSimWith({"--seed", "1"}, std::string("seed 7\n") + kSeededScript).out,
            ScriptOutput(7));
}

}  // namespace
}  // namespace quadrop
