// A minute of real play under Valgrind's memory checker: the intro, two games steered with every
// arrow key, a pause by the button and one by the focus, the web link, a game over, and the
// close answered No with the fade to the end. No invalid access, no use of uninitialised
// memory and no definite leak may show, except what the suppression file puts down to the
// libraries underneath.
//
// Valgrind makes each frame of the software OpenGL driver take a second or more, and the game
// keeps time by the clock: its timers skip the periods a frame overruns. Where the game would
// otherwise draw hundreds of frames (the intro's splashes, a game played to its end, the exit's
// fade) the session minimises it the way a window manager does; the timers then run at full
// speed while nothing is drawn.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "client_points.h"
#include "game_session.h"
#include "scratch_directory.h"

namespace quadrop::e2e {
namespace {

// How long a screen may take to come: a few frames under Valgrind on a busy machine (a deadline
// for a failing run, not a measure: a passing run waits only as long as the frames take).
constexpr Clock::duration kFewFrames = 180s;
constexpr int kErrorsFound = 99;

std::string Required(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0')
    throw std::runtime_error(std::string(variable) + " is not set");
  return value;
}

bool PieceShown(const Shot& shot) {
  return YellowPieceTop(shot).has_value();
}

bool NoPauseBanner(const Shot& shot) {
  return !PauseBannerShown(shot);
}

// Holds a key until the window has shown two new frames: the ticks before the second one
// polled the keys with this one down.
void HoldKey(GameSession& game, const std::string& key) {
  game.KeyDown(key);
  for (int frame = 0; frame < 2; ++frame) {
    const Shot before = game.Screenshot();
    EXPECT_TRUE(game.WaitForScreen([&](const Shot& s) { return s.rgb != before.rgb; }, kFewFrames))
        << "no new frame while " << key << " was down";
  }
  game.KeyUp(key);
}

// Lets the game run minimised for a while, then shows it again.
void RunMinimized(GameSession& game, Clock::duration how_long) {
  game.SetMinimized(true);
  std::this_thread::sleep_for(how_long);
  game.SetMinimized(false);
}

TEST(MemcheckSessionTest, AMinuteOfPlayHasNoMemoryErrorAndNoLeak) {
  ScratchDirectory scratch;
  // A stand-in for the desktop's opener: the link must not start a real browser.
  const std::string opened = scratch.Path() + "/opened";
  const std::string bin = scratch.MakeSubdirectory("bin");
  scratch.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + opened + "'\n", true);

  SessionOptions options;
  options.launcher = {Required("VALGRIND"), "--tool=memcheck", "--leak-check=full",
                      "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                      "--error-exitcode=" + std::to_string(kErrorsFound),
                      // The driver is unloaded before the leak check: keep its names for it.
                      "--keep-debuginfo=yes", "--num-callers=40", "--gen-suppressions=all",
                      "--suppressions=" + Required("QUADROP_VALGRIND_SUPPRESSIONS"),
                      "--log-file=" + scratch.Path() + "/memcheck.%p.log"};
  // One rendering thread: Valgrind runs threads one at a time anyway.
  options.environment = {
      {"LP_NUM_THREADS", "0"}, {"QUADROP_STATS", "1"}, {"PATH", bin + ":" + Required("PATH")}};
  options.window_limit = 300s;
  options.shot_interval = 250ms;
  // Should the game not come up, what Valgrind said is the first thing to read.
  std::optional<GameSession> session;
  try {
    session.emplace(options);
  } catch (const std::exception& error) {
    std::string logs;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
      if (entry.path().filename().string().starts_with("memcheck.")) {
        logs += ReadTextFile(entry.path().string());
      }
    }
    FAIL() << error.what() << "\nValgrind's log:\n" << logs;
  }
  GameSession& game = *session;
  const auto shown = Clock::now();
  std::cout << "window shown " << std::chrono::duration<double>(shown - game.StartedAt()).count()
            << " s after the start\n";

  // The intro, with a splash on the screen, skipped by an arrow key.
  RunMinimized(game, 1500ms);
  ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, kFewFrames));
  game.KeyDown("Left");
  ASSERT_TRUE(game.WaitForScreen(PanelShown, kFewFrames));
  game.KeyUp("Left");

  // A game: a piece steered with every key, a pause by the button and one by the focus.
  game.Click(testing::kStartButton);
  ASSERT_TRUE(game.WaitForScreen(PieceShown, kFewFrames));
  for (const char* key : {"Left", "Right", "Up", "Down"})
    HoldKey(game, key);
  game.Click(testing::kPauseButton);
  ASSERT_TRUE(game.WaitForScreen(PauseBannerShown, kFewFrames));
  game.Click(testing::kPauseButton);
  ASSERT_TRUE(game.WaitForScreen(NoPauseBanner, kFewFrames));
  game.FocusOtherWindow();
  ASSERT_TRUE(game.WaitForScreen(PauseBannerShown, kFewFrames));
  game.FocusGame();
  ASSERT_TRUE(game.WaitForScreen(NoPauseBanner, kFewFrames));
  game.Click(testing::kWebAddress);

  // Down held drops piece after piece until the well fills and the game is over.
  game.KeyDown("Down");
  bool over = false;
  int minimized_periods = 0;
  while (!over && minimized_periods < 6) {
    RunMinimized(game, 8s);
    ++minimized_periods;
    over = game.WaitForScreen(GameOverShown, 20s);
  }
  game.KeyUp("Down");
  ASSERT_TRUE(over) << "the game did not end";
  std::cout << "game over after " << minimized_periods << " x 8 s minimised\n";

  // A second game, on a well full of the first one's blocks.
  game.Click(testing::kStartButton);
  ASSERT_TRUE(game.WaitForScreen(PieceShown, kFewFrames));
  HoldKey(game, "Right");
  HoldKey(game, "Down");

  // Closing: the question, No, and the fade to black to the end.
  game.PressCloseButton();
  ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, kFewFrames));
  game.Key("Escape");
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return !QuestionBoxShown(s); }, kFewFrames));
  game.SetMinimized(true);
  const auto answered = Clock::now();
  std::cout << "session of " << std::chrono::duration<double>(answered - shown).count()
            << " s from the first frame to the answer\n";

  const std::optional<int> status = game.WaitForExit(600s);
  std::cout << "ended (leak check included) "
            << std::chrono::duration<double>(Clock::now() - answered).count()
            << " s after the answer\n"
            << game.ErrorOutput();
  const std::string log =
      ReadTextFile(scratch.Path() + "/memcheck." + std::to_string(game.Pid()) + ".log");
  ASSERT_TRUE(status.has_value()) << "the game did not end";
  EXPECT_NE(log.find("ERROR SUMMARY: 0 errors from 0 contexts"), std::string::npos) << log;
  EXPECT_EQ(*status, 0) << (*status == kErrorsFound ? "Valgrind found errors" : "");

  // SDL does not wait for the opener it starts.
  ASSERT_TRUE(game.WaitForItsChildrenToEnd(60s)) << "the opener did not end";
  EXPECT_EQ(ReadTextFile(opened), "https://norvik.example.org\n")
      << "the link did not reach the opener";
}

}  // namespace
}  // namespace quadrop::e2e
