// The game's --output-dir: where a replay's screenshots go, and only with --replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/desktop/command_line.h"

namespace quadrop {
namespace {

// Takes a vector so that each test can write its arguments as a braced list. The views point at
// string literals, which live as long as the program, so a result may be kept after the list is
// gone.
GameCommandLine Parse(std::vector<std::string_view> args) {
  return ParseGameCommandLine(args);
}

TEST(OutputDirOptionTest, NamesTheReplaysFolder) {
  // The second list has --output-dir before --replay, so whether a replay was asked for can be
  // judged only after the last argument.
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{"--replay", "a.sim", "--output-dir", "shots"},
        {"--output-dir=shots", "--replay=a.sim"}}) {
    const GameCommandLine line = Parse(args);
    ASSERT_EQ(line.action, GameCommandLine::Action::Run) << line.error;
    EXPECT_EQ(line.options.output_dir, "shots");
  }
  EXPECT_EQ(Parse({"--replay", "a.sim"}).options.output_dir, std::nullopt);
  EXPECT_NE(std::string(GameUsage()).find("--output-dir DIR"), std::string::npos);
}

TEST(OutputDirOptionTest, MistakesAreNamed) {
  // A name left out and an empty one after the = get the same message.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--output-dir", "shots"}, "--output-dir goes with --replay (where its screenshots go)"},
      {{"--replay", "a.sim", "--output-dir"}, "--output-dir needs a DIR"},
      {{"--replay", "a.sim", "--output-dir="}, "--output-dir needs a DIR"},
  };
  for (const auto& c : cases) {
    const GameCommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, GameCommandLine::Action::Error) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
}  // namespace quadrop
