/*
 * Checks how the game's arguments become an action with options, and how an action that is not a
 * run is answered. Most tests hand a list of words to the parser and look at the action first,
 * since the options matter for a run and the error text for a mistake. The later tests pass a
 * parsed line on to the answering function, which writes to one of two streams and returns the
 * exit status, and compare the usage text with the options the parser takes.
 */
#include "shell/desktop/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quadrop {
namespace {

using Args = std::vector<std::string_view>;

// The list starts at the first option, without the program's name. The views in it point at string
// literals, so they outlive the temporary list.
GameCommandLine Parse(const Args& args) {
  return ParseGameCommandLine(args);
}

// Each setting left out stays empty instead of taking a default value here, so later code can tell
// "not given" from a value that was given.
TEST(GameCommandLineTest, NoArgumentsRunWithTheDefaults) {
  const GameCommandLine line = Parse({});
  EXPECT_EQ(line.action, GameCommandLine::Action::Run);
  EXPECT_FALSE(line.options.record_file);
  EXPECT_FALSE(line.options.replay_file);
  EXPECT_FALSE(line.options.scale) << "the desktop's scale, or 1, decides";
  EXPECT_FALSE(line.options.fullscreen);
  EXPECT_FALSE(line.options.seed);
}

TEST(GameCommandLineTest, OptionsFillTheirFields) {
  const GameCommandLine spaced =
      Parse({"--record", "game.sim", "--scale", "3", "--fullscreen", "--seed", "4294967295"});
  // Stops the test on a parse error and shows the parser's own message, as the fields below would
  // say nothing useful then.
  ASSERT_EQ(spaced.action, GameCommandLine::Action::Run) << spaced.error;
  EXPECT_EQ(spaced.options.record_file, "game.sim");
  EXPECT_FALSE(spaced.options.replay_file);
  EXPECT_EQ(spaced.options.scale, 3);
  EXPECT_TRUE(spaced.options.fullscreen);
  // The largest seed, 2^32 - 1, must come through without wrapping; one more is refused in the
  // mistakes below.
  EXPECT_EQ(spaced.options.seed, 4294967295u);

  // The same options with the value attached by an equals sign. A lone dash is kept as the file's
  // name, and seed 0 counts as given: an empty optional would not equal 0u.
  const GameCommandLine attached = Parse({"--replay=-", "--scale=2", "--seed=0"});
  ASSERT_EQ(attached.action, GameCommandLine::Action::Run) << attached.error;
  EXPECT_EQ(attached.options.replay_file, "-");
  EXPECT_EQ(attached.options.scale, 2);
  EXPECT_EQ(attached.options.seed, 0u);

  // 86400000 ms is 24 * 60 * 60 * 1000, one whole day. Both ends of the range are accepted, 0
  // included.
  const GameCommandLine at = Parse({"--replay", "a.sim", "--at", "86400000"});
  ASSERT_EQ(at.action, GameCommandLine::Action::Run) << at.error;
  EXPECT_EQ(at.options.replay_at_ms, 86400000);
  EXPECT_EQ(Parse({"--replay=a.sim", "--at=0"}).options.replay_at_ms, 0);

  // The last of several equal options wins, so a repeat is no mistake.
  const GameCommandLine repeated =
      Parse({"--scale", "2", "--scale", "1", "--replay", "a", "--replay", "b"});
  ASSERT_EQ(repeated.action, GameCommandLine::Action::Run) << repeated.error;
  EXPECT_EQ(repeated.options.scale, 1);
  EXPECT_EQ(repeated.options.replay_file, "b");
}

// Words are taken from left to right, and the first help or version option ends the reading:
// --bogus after --help is not reported, and --version before --help stays the answer. Using
// --record with --replay is likewise no mistake once --help follows.
TEST(GameCommandLineTest, HelpAndVersionAnswerAtOnce) {
  const struct {
    Args args;
    GameCommandLine::Action action;
  } cases[] = {
      {{"--help"}, GameCommandLine::Action::Help},
      {{"-h"}, GameCommandLine::Action::Help},
      {{"--version"}, GameCommandLine::Action::Version},
      {{"--scale", "2", "--help", "--bogus"}, GameCommandLine::Action::Help},
      {{"--version", "--help"}, GameCommandLine::Action::Version},
      {{"--record", "a", "--replay", "b", "--help"}, GameCommandLine::Action::Help},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.args).action, c.action) << c.args.size() << " arguments";
  }
}

// The first mistake from the left is the one reported, so --bogus before --help is an error while
// the reverse order is not. A value attached to an unknown option is left out of the message. The
// word --fullscreen is not taken as the file of --replay, but -1 is taken as the value of --scale
// and then refused by its range. Numbers must fill the whole word: 2x, 1.5 and a leading space are
// refused, which is why one message shows two spaces.
TEST(GameCommandLineTest, MistakesNameWhatIsWrong) {
  const struct {
    Args args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--"}, "unknown option --"},
      {{"game.sim"}, "unexpected argument game.sim"},
      {{"--record"}, "--record needs a FILE"},
      {{"--record="}, "--record needs a FILE"},
      {{"--replay", "--fullscreen"}, "--replay needs a FILE"},
      {{"--scale"}, "--scale needs N"},
      {{"--scale", "0"}, "bad --scale 0 (1, 2 or 3)"},
      {{"--scale", "4"}, "bad --scale 4 (1, 2 or 3)"},
      {{"--scale", "2x"}, "bad --scale 2x (1, 2 or 3)"},
      {{"--scale", "-1"}, "bad --scale -1 (1, 2 or 3)"},
      {{"--seed"}, "--seed needs N"},
      {{"--seed", "-1"}, "bad --seed -1 (a whole number from 0 to 4294967295)"},
      {{"--seed", "4294967296"}, "bad --seed 4294967296 (a whole number from 0 to 4294967295)"},
      {{"--seed", "ten"}, "bad --seed ten (a whole number from 0 to 4294967295)"},
      {{"--seed", " 1"}, "bad --seed  1 (a whole number from 0 to 4294967295)"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--help=all"}, "--help takes no value"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
      {{"--replay=b", "--fullscreen", "--record=a"},
       "--record and --replay cannot be used together"},
      {{"--bogus", "--help"}, "unknown option --bogus"},
      {{"--at", "100"}, "--at goes with --replay (where the replay opens)"},
      {{"--replay", "a", "--at"}, "--at needs MS"},
      {{"--replay", "a", "--at", "-1"}, "bad --at -1 (milliseconds, 0 to 86400000)"},
      {{"--replay", "a", "--at", "86400001"}, "bad --at 86400001 (milliseconds, 0 to 86400000)"},
      {{"--replay", "a", "--at", "1.5"}, "bad --at 1.5 (milliseconds, 0 to 86400000)"},
  };
  for (const auto& c : cases) {
    const GameCommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, GameCommandLine::Action::Error) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

// An answer that was asked for goes to the output stream with status 0; a mistake goes to the
// error stream with status 2, followed by the usage. The "quadrop: " in front is added here, as
// the parser's error text does not have it. The other stream must stay empty in each case.
TEST(GameCommandLineTest, AnswersGoToTheirStreamsWithTheirStatus) {
  const std::string usage(GameUsage());
  const std::string version = std::string("quadrop ") + QUADROP_VERSION + "\n";
  const struct {
    Args args;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"--version"}, 0, version, ""},
      {{"--scale", "9"}, 2, "", "quadrop: bad --scale 9 (1, 2 or 3)\n" + usage},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(AnswerGameCommandLine(Parse(c.args), out, err), c.status) << c.args[0];
    EXPECT_EQ(out.str(), c.out) << c.args[0];
    EXPECT_EQ(err.str(), c.err) << c.args[0];
  }
}

// A word missing here means that an option or control can be used but is not told to the player,
// so a new option belongs in this list too.
TEST(GameCommandLineTest, UsageNamesEveryOptionAndTheControls) {
  const std::string usage(GameUsage());
  EXPECT_TRUE(usage.starts_with("usage: quadrop [OPTION]...\n"));
  for (const char* word : {"--record FILE", "--replay FILE", "--scale N", "--fullscreen",
                           "--seed N", "-h, --help", "--version", "Alt+S", "Alt+P", "Gamepad"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace quadrop
