// A session played in the window with --record replays in the simulator, and with --replay in
// the window, printing what the session had at its end.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.h"
#include "game_session.h"
#include "panel_points.h"
#include "scratch_directory.h"

namespace quadrop::e2e {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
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
  game.Click(testing::kStartButton);
  EXPECT_TRUE(
      game.WaitForScreen([](const Shot& shot) { return YellowPieceTop(shot).has_value(); }, 10s))
      << "no piece fell after START";
  HoldKey(game, "Left");
  HoldKey(game, "Up");
  HoldKey(game, "Right");
  HoldKey(game, "Down");
  game.Click(testing::kPauseButton);
  game.Screenshot();
  game.Click(testing::kPauseButton);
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
  const std::string expected = testing::ExpectedOutput(script);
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

// A recording that cannot be written and a replay that cannot be read are found out before the
// window opens: one line naming the file and the fix, exit status 1, with no display at all.
TEST(RecordReplayTest, AFileThatCannotServeStopsTheGameBeforeTheWindowOpens) {
  ScratchDirectory scratch;
  const std::string folder = scratch.MakeSubdirectory("folder");
  // A recording's target is the game's own mistake to report (status 1); a script that cannot be
  // read is a mistake in the command line, as in the simulator (status 2).
  const struct {
    std::vector<std::string> arguments;
    std::string line;
    int status = 1;
  } cases[] = {
      {{"--record", "/nonexistent-folder/session.sim"},
       "quadrop: cannot write /nonexistent-folder/session.sim (No such file or directory): name a "
       "file in a folder you can write to\n"},
      {{"--record", folder + "/missing/session.sim"},
       "quadrop: cannot write " + folder +
           "/missing/session.sim (No such file or directory): name a file in a folder you can "
           "write to\n"},
      {{"--replay", "/nonexistent-folder/session.sim"},
       "quadrop: cannot read /nonexistent-folder/session.sim (No such file or directory): name a "
       "script file that exists and that you can read\n",
       2},
      {{"--replay", folder + "/missing.sim"},
       "quadrop: cannot read " + folder +
           "/missing.sim (No such file or directory): name a script file that exists and that you "
           "can read\n",
       2},
      {{"--replay", folder}, "quadrop: " + folder + " is a folder: name a script file\n", 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {GameBinary()};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ToolResult result =
        RunTool(argv, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(result.status, c.status) << c.arguments[1];
    EXPECT_EQ(result.errors, c.line);
    EXPECT_EQ(result.output, "");
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
}

}  // namespace
}  // namespace quadrop::e2e
