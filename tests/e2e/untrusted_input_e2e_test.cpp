// The window with scripts and recordings from elsewhere, and a window taken away from outside:
// --replay writes only into its output folder and hears its close button between screenshots;
// --record refuses what it cannot write before the window opens, keeps the session as it goes,
// leaves nothing behind when killed, and writes it whole when the window or the X server goes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game_session.h"
#include "scratch_directory.h"
#include "subprocess.h"
#include "virtual_display.h"

namespace quadrop::e2e {
namespace {

namespace fs = std::filesystem;

// The lines `#> NAME=VALUE` of a script, without their marks: what a run of it must print.
std::string ExpectedOutput(const std::string& script) {
  std::istringstream lines(script);
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#> ")) expected += line.substr(3) + "\n";
  }
  return expected;
}

// A recording is whole when it starts with its seed, ends with what it printed, and the
// simulator replays it to the same values.
void ExpectWholeRecording(const std::string& file) {
  const std::string script = ReadTextFile(file);
  ASSERT_TRUE(script.starts_with("seed ")) << "no recording in " << file << ":\n" << script;
  const std::string expected = ExpectedOutput(script);
  ASSERT_NE(expected.find("Board.Row1="), std::string::npos) << script;
  const ToolResult simulated = RunTool({QUADROP_SIM, file}, {});
  EXPECT_EQ(simulated.status, 0);
  EXPECT_EQ(simulated.output, expected) << "the simulator's replay of\n" << script;
}

// The game's window up, a key pressed so that the recording has a line to keep.
SessionOptions Recording(const std::string& file) {
  SessionOptions options;
  options.arguments = {"--record", file};
  return options;
}

// A key held skips the intro: the panel shows, and the recording has lines to keep.
void PlayALittle(GameSession& game) {
  game.KeyDown("Left");
  EXPECT_TRUE(game.WaitForScreen(PanelShown, 15s)) << "the intro was not skipped";
  game.KeyUp("Left");
  game.Screenshot();
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowTakenAwayTest, WindowDestroyedFromOutsideEndsTheGameAsACloseDoes) {
  ScratchDirectory scratch;
  const std::string file = scratch.Path() + "/session.sim";
  GameSession game(Recording(file));
  PlayALittle(game);
  game.DestroyWindowFromOutside();
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  EXPECT_EQ(game.ErrorOutput().find("X Error"), std::string::npos) << game.ErrorOutput();
  ExpectWholeRecording(file);
}

TEST(WindowTakenAwayTest, LostXServerEndsTheGameSayingSoAndKeepsTheRecording) {
  ScratchDirectory scratch;
  const std::string file = scratch.Path() + "/session.sim";
  GameSession game(Recording(file));
  PlayALittle(game);
  game.EndDisplay();
  EXPECT_EQ(game.WaitForExit(10s), 1) << game.ErrorOutput();
  EXPECT_NE(game.ErrorOutput().find("quadrop: lost the connection to the X server"),
            std::string::npos)
      << game.ErrorOutput();
  ExpectWholeRecording(file);
}

TEST(RecordHardeningTest, HangUpWritesTheRecordingAsTerminateDoes) {
  ScratchDirectory scratch;
  const std::string file = scratch.Path() + "/session.sim";
  GameSession game(Recording(file));
  PlayALittle(game);
  game.SendSignal(SIGHUP);
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  ExpectWholeRecording(file);
}

TEST(RecordHardeningTest, KilledGameLeavesNothingBehind) {
  ScratchDirectory scratch;
  const std::string folder = scratch.MakeSubdirectory("records");
  GameSession game(Recording(folder + "/session.sim"));
  PlayALittle(game);
  game.SendSignal(SIGKILL);
  EXPECT_EQ(game.WaitForExit(10s), -SIGKILL);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{});
}

// A pipe (as a device would be) is written into, never replaced by a regular file.
TEST(RecordHardeningTest, ATargetThatIsNoRegularFileIsWrittenInto) {
  ScratchDirectory scratch;
  const std::string pipe = scratch.Path() + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    GameSession game(Recording(pipe));
    PlayALittle(game);
    game.SendSignal(SIGTERM);
    EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  }
  std::string script;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
    script.append(buffer, static_cast<size_t>(n));
  close(reader);
  struct stat status {};
  ASSERT_EQ(stat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_TRUE(script.starts_with("seed ")) << script;
  EXPECT_NE(script.find("#> Board.Row1="), std::string::npos) << script;
}

// A full disk is found when the first line is kept (here the first key), not when the game ends.
TEST(RecordHardeningTest, AFullDiskEndsTheGameWhenItHappens) {
  ScratchDirectory scratch;
  VirtualDisplay display;
  Subprocess::Options options;
  options.environment["DISPLAY"] = display.Name();
  options.stderr_file = scratch.Path() + "/stderr";
  Subprocess game({GameBinary(), "--record", "/dev/full"}, options);
  std::optional<int> status;
  for (const auto deadline = Clock::now() + 20s; !status && Clock::now() < deadline;) {
    RunTool({"xdotool", "keydown", "Left"}, {{"DISPLAY", display.Name()}});
    RunTool({"xdotool", "keyup", "Left"}, {{"DISPLAY", display.Name()}});
    status = game.WaitUntil(Clock::now() + 200ms);
  }
  EXPECT_EQ(status, 1) << "the game played on";
  EXPECT_EQ(ReadTextFile(scratch.Path() + "/stderr"),
            "quadrop: the recording could not be written to /dev/full (No space left on device): "
            "the session was not recorded\n");
}

// Refused before the window opens: run with no display, so that a game that went on would
// fail for want of one, with another message.
TEST(RecordHardeningTest, WhatCannotBeWrittenIsRefusedBeforeTheWindowOpens) {
  ScratchDirectory scratch;
  const std::string folder = scratch.MakeSubdirectory("folder");
  const std::string read_only = scratch.Write("read-only.sim", "kept\n");
  ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"--record", folder},
       1,
       "quadrop: " + folder + " is a folder: name a file to record into\n"},
      {{"--record", read_only},
       1,
       "quadrop: " + read_only + " is read-only: name another file, or make it writable\n"},
      {{"--record", "/nonexistent-folder/session.sim"},
       1,
       "quadrop: cannot write /nonexistent-folder/session.sim (No such file or directory): name "
       "a file in a folder you can write to\n"},
      {{"--replay", folder}, 2, "quadrop: " + folder + " is a folder: name a script file\n"},
      {{"--replay", "/nonexistent.sim"},
       2,
       "quadrop: cannot read /nonexistent.sim (No such file or directory): name a script file "
       "that exists and that you can read\n"},
      {{"--replay", read_only, "--output-dir", "/nonexistent-folder"},
       2,
       "quadrop: cannot use the output folder /nonexistent-folder (No such file or directory): "
       "name a folder that exists\n"},
  };
  for (const auto& c : cases) {
    // The game's standard error, read as the tool's output.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", GameBinary()};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const ToolResult result = RunTool(command, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(result.status, c.status) << c.arguments[1];
    EXPECT_EQ(result.output, c.message);
  }
  EXPECT_EQ(ReadTextFile(read_only), "kept\n");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{});
  EXPECT_EQ(Entries(scratch.Path()), (std::vector<std::string>{"folder", "read-only.sim"}));
}

TEST(ReplayHardeningTest, ScreenshotsGoOnlyIntoTheOutputFolder) {
  ScratchDirectory scratch;
  const std::string out = scratch.MakeSubdirectory("out");
  const std::string script =
      scratch.Write("shots.sim", "wait 10\nscreenshot ok.png\nscreenshot ../escape.png\n");
  SessionOptions options;
  options.arguments = {"--replay", script, "--output-dir", out};
  GameSession replay(options);
  EXPECT_EQ(replay.WaitForExit(30s), 2) << replay.ErrorOutput();
  EXPECT_NE(replay.ErrorOutput().find("line 3: screenshot ../escape.png: a .. part; name a file "
                                      "inside the output folder"),
            std::string::npos)
      << replay.ErrorOutput();
  EXPECT_EQ(Entries(out), std::vector<std::string>{"ok.png"});
  EXPECT_FALSE(fs::exists(scratch.Path() + "/escape.png"));
}

// A burst of screenshots does not keep the window deaf to its close button. The replay is
// stopped as soon as its first screenshots are there, the close is pressed, and the replay let go
// on: it may finish the screenshot under way, then hears the close before the next one.
TEST(ReplayHardeningTest, CloseButtonEndsTheReplayBetweenScreenshots) {
  ScratchDirectory scratch;
  const std::string out = scratch.MakeSubdirectory("out");
  // No wait before or between them, where the replay would look at the window anyway.
  constexpr int kAsked = 100;
  std::string text;
  for (int k = 0; k < kAsked; ++k)
    text += "screenshot shot-" + std::to_string(k) + ".png\n";
  const std::string script = scratch.Write("burst.sim", text + "wait 10\nprint Time\n");
  const auto shots = [&] {
    const std::vector<std::string> names = Entries(out);
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
      return n.starts_with("shot-") && n.ends_with(".png");
    }));
  };
  SessionOptions options;
  options.arguments = {"--replay", script, "--output-dir", out};
  GameSession replay(options);
  for (const auto deadline = Clock::now() + 30s; shots() == 0 && Clock::now() < deadline;) {
    if (replay.WaitForExit(0s)) break;
    std::this_thread::sleep_for(1ms);
  }
  replay.SendSignal(SIGSTOP);
  const int taken = shots();
  ASSERT_GT(taken, 0) << "no screenshot came: " << replay.ErrorOutput();
  ASSERT_LT(taken + 1, kAsked) << "the burst was over before it could be stopped";
  replay.PressCloseButton();
  replay.SendSignal(SIGCONT);
  EXPECT_EQ(replay.WaitForExit(30s), 0) << replay.ErrorOutput();
  EXPECT_EQ(replay.StandardOutput(), "") << "the replay ran to its end";
  EXPECT_LE(shots(), taken + 1) << "screenshots taken after the close (" << taken
                                << " before it, of " << kAsked << " asked for)";
}

}  // namespace
}  // namespace quadrop::e2e
