// A session played in the window with --record replays in the simulator, and with --replay in
// the window, printing what the session had at its end.
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game_session.h"
#include "scratch_directory.h"

namespace quadrop::e2e {
namespace {

constexpr int kStartX = 668, kStartY = 568;
constexpr int kPauseX = 756, kPauseY = 568;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines `#> NAME=VALUE` of a script, without their marks: what a run of it must print.
std::string ExpectedOutput(const std::string& script) {
  std::istringstream lines(script);
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#> ")) expected += line.substr(3) + "\n";
  }
  return expected;
}

// A key held over one look at the screen, which outlasts several 10 ms polls of the keys.
void HoldKey(GameSession& game, const std::string& key) {
  game.KeyDown(key);
  game.Screenshot();
  game.KeyUp(key);
  game.Screenshot();
}

std::string RecordSession(const std::string& file) {
  SessionOptions options;
  options.arguments = {"--record", file};
  GameSession game(options);
  game.KeyDown("Left");
  EXPECT_TRUE(game.WaitForScreen(PanelShown, 15s)) << "the intro was not skipped";
  game.KeyUp("Left");
  game.Click(kStartX, kStartY);
  EXPECT_TRUE(
      game.WaitForScreen([](const Shot& shot) { return YellowPieceTop(shot).has_value(); }, 10s))
      << "no piece fell after START";
  HoldKey(game, "Left");
  HoldKey(game, "Up");
  HoldKey(game, "Right");
  HoldKey(game, "Down");
  game.Click(kPauseX, kPauseY);
  game.Screenshot();
  game.Click(kPauseX, kPauseY);
  HoldKey(game, "Up");
  game.SendSignal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  return ReadFile(file);
}

TEST(RecordReplayTest, RecordedSessionReplaysExactlyInTheSimulatorAndTheWindow) {
  ScratchDirectory scratch;
  const std::string file = scratch.Path() + "/session.sim";
  const std::string script = RecordSession(file);
  ASSERT_FALSE(script.empty()) << "no recording was written";
  EXPECT_TRUE(script.starts_with("seed ")) << script;
  for (const char* line : {"click start\n", "press left\n", "press up\n", "press right\n",
                           "press down\n", "click pause\n", "\nprint "}) {
    EXPECT_NE(script.find(line), std::string::npos) << "no " << line << " in\n" << script;
  }
  const std::string expected = ExpectedOutput(script);
  ASSERT_NE(expected.find("PieceRow="), std::string::npos) << script;

  const ToolResult simulated = RunTool({QUADROP_SIM, file}, {});
  EXPECT_EQ(simulated.status, 0);
  EXPECT_EQ(simulated.output, expected) << "the simulator's replay of\n" << script;

  SessionOptions options;
  options.arguments = {"--replay", file};
  GameSession replay(options);
  EXPECT_EQ(replay.WaitForExit(60s), 0) << replay.ErrorOutput();
  EXPECT_EQ(replay.StandardOutput(), expected) << "the window's replay of\n" << script;
}

TEST(RecordReplayTest, RecordingToAnUnwritablePlaceStopsBeforeTheWindowOpens) {
  SessionOptions options;
  options.arguments = {"--record", "/nonexistent-folder/session.sim"};
  EXPECT_THROW(GameSession game(options), std::runtime_error);
}

}  // namespace
}  // namespace quadrop::e2e
