// A session played in the window with --record replays in the simulator, and with --replay in
// the window, printing what the session had at its end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client_points.h"
#include "expected_output.h"
#include "game_session.h"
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
  const auto longest = static_cast<size_t>(pathconf(folder.c_str(), _PC_NAME_MAX));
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
      {{"--record", "/nonexistent-folder/a\rb.sim"},
       "quadrop: cannot write /nonexistent-folder/a\\rb.sim (No such file or directory): name a "
       "file in a folder you can write to\n"},
      {{"--record", folder + "/" + std::string(longest + 1, 'n')},
       "quadrop: cannot write " + folder + "/" + std::string(longest + 1, 'n') + ": its name is " +
           std::to_string(longest + 1) + " bytes long, and its folder takes at most " +
           std::to_string(longest) + ": name a shorter file\n"},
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

// Past the intro, with the side panel up.
void SkipIntro(GameSession& game) {
  game.KeyDown("Left");
  EXPECT_TRUE(game.WaitForScreen(PanelShown, 15s)) << "the intro was not skipped";
  game.KeyUp("Left");
}

// A game ended by a signal it takes as a request to quit writes its recording whole, under any
// name the folder takes: SIGUSR1 asks for statistics only with QUADROP_STATS, and is otherwise
// taken as SIGTERM is.
TEST(RecordReplayTest, AGameEndedByASignalWritesItsRecordingUnderAnyNameTheFolderTakes) {
  ScratchDirectory scratch;
  const auto longest = static_cast<size_t>(pathconf(scratch.Path().c_str(), _PC_NAME_MAX));
  const struct {
    std::string name;
    int signal;
  } cases[] = {
      {std::string(longest - 1, 'n'), SIGTERM},
      {std::string(longest, 'n'), SIGTERM},
      {"session.sim", SIGUSR1},
      {"session.sim", SIGHUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.name.size()) + " " + strsignal(c.signal));
    const std::string file = scratch.Path() + "/" + c.name;
    SessionOptions options;
    options.arguments = {"--record", file};
    GameSession game(options);
    SkipIntro(game);
    game.Click(testing::kStartButton);
    game.Screenshot();
    game.SendSignal(c.signal);
    EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
    const std::string script = ReadFile(file);
    EXPECT_TRUE(script.starts_with("seed ")) << script;
    EXPECT_NE(script.find("click start\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nprint "), std::string::npos) << script;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{c.name});
    std::filesystem::remove(file);
  }
}

// Fills a pipe that has a reader through a writer of its own, so that it takes nothing more.
void Fill(const std::string& pipe) {
  const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const std::string block(4096, '.');
  while (write(writer, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, EAGAIN);
  close(writer);
}

// A pipe recorded into whose reader goes, or that is never read, never holds the game up nor
// kills it: the game ends with one line saying what was lost, and status 1. A reader that goes
// ends the game at once, as a full disk does; a pipe that takes nothing leaves the game running
// to its end, where the rest is given a moment to go.
TEST(RecordReplayTest, APipeThatDoesNotTakeTheRecordingEndsTheGameWithOneLine) {
  ScratchDirectory scratch;
  const std::string pipe = scratch.Path() + "/pipe";
  const std::string start = "quadrop: the recording could not be written to " + pipe + " ";
  for (const bool reader_goes : {true, false}) {
    SCOPED_TRACE(reader_goes ? "the reader goes" : "never read");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Not handed on to the game, which would then read its own pipe.
    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    if (!reader_goes) Fill(pipe);
    SessionOptions options;
    options.arguments = {"--record", pipe};
    GameSession game(options);
    SkipIntro(game);
    if (reader_goes) {
      close(std::exchange(reader, -1));
      // The click is the next line recorded.
      game.Click(testing::kStartButton);
    } else {
      game.Click(testing::kStartButton);
      EXPECT_TRUE(game.WaitForScreen(
          [](const Shot& shot) { return YellowPieceTop(shot).has_value(); }, 10s))
          << "no piece fell after START";
      game.SendSignal(SIGTERM);
    }
    EXPECT_EQ(game.WaitForExit(10s), 1) << game.ErrorOutput();
    const std::string errors = game.ErrorOutput();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.starts_with(
        start + (reader_goes ? "(Broken pipe): only its first " : "(not read within 2 s): ")))
        << errors;
    EXPECT_TRUE(
        errors.ends_with(reader_goes ? " bytes were written\n" : "the session was not recorded\n"))
        << errors;
    if (reader >= 0) close(reader);
    std::filesystem::remove(pipe);
  }
}

}  // namespace
}  // namespace quadrop::e2e
