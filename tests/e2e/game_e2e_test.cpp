// The game as a player meets it: the real binary in a window on a virtual display, driven
// from outside, its screen read from screenshots.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>

#include "game_session.h"
#include "scratch_directory.h"

namespace quadrop::e2e {
namespace {

// Where the side panel's counters stand.
constexpr int kCounterLeft = 624;
constexpr int kLevelTop = 313;
constexpr int kLinesTop = 377;
constexpr int kPointsTop = 441;
// The centres of the two buttons.
constexpr int kStartX = 668, kStartY = 568;
constexpr int kPauseX = 756, kPauseY = 568;
// The middle of the web address.
constexpr int kLinkX = 701, kLinkY = 517;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

bool CountersRead(const Shot& shot, char level, char lines, char points) {
  return CounterReading(shot, kCounterLeft, kLevelTop) == level &&
         CounterReading(shot, kCounterLeft, kLinesTop) == lines &&
         CounterReading(shot, kCounterLeft, kPointsTop) == points;
}

// An arrow key held for a moment: the game polls the keys every 10 ms.
void SkipIntro(GameSession& game) {
  game.KeyDown("Left");
  ASSERT_TRUE(game.WaitForScreen(PanelShown, 5s)) << "the intro was not skipped";
  game.KeyUp("Left");
}

TEST(GameWindowTest, IntroPlaysThenThePanelShowsWithBlankCounters) {
  GameSession game;
  bool splash = false;
  ASSERT_TRUE(game.WaitForScreen(
      [&](const Shot& shot) {
        splash = splash || IntroSplashShown(shot);
        return PanelShown(shot);
      },
      30s));
  const double seconds = Seconds(Clock::now() - game.StartedAt());
  std::cout << "panel shown " << seconds << " s after the start\n";
  EXPECT_TRUE(splash) << "no splash picture was seen during the intro";
  // 575 frames of 10 ms come before it; a busy machine can only make them later.
  EXPECT_GE(seconds, 5.7);
  EXPECT_TRUE(CountersRead(game.LastShot(), '-', '-', '-'));
}

TEST(GameWindowTest, ArrowKeySkipsTheIntro) {
  GameSession game;
  ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, 10s));
  const auto pressed = Clock::now();
  game.KeyDown("Right");
  ASSERT_TRUE(game.WaitForScreen(PanelShown, 3s)) << "the intro did not end early";
  game.KeyUp("Right");
  std::cout << "panel shown " << Seconds(Clock::now() - pressed) << " s after the key\n";
}

// The key poll reads the keyboard, not the game window's key events: a key typed into another
// program's window reaches it too.
TEST(GameWindowTest, ArrowKeyHeldInAnotherWindowSkipsTheIntro) {
  GameSession game;
  ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, 10s));
  game.FocusOtherWindow();
  game.KeyDown("Down");
  EXPECT_TRUE(game.WaitForScreen(PanelShown, 3s)) << "the key in the other window went unseen";
  game.KeyUp("Down");
}

TEST(GameWindowTest, StartShowsNewCountersThenAPieceThatDownMoves) {
  GameSession game;
  SkipIntro(game);
  game.Click(kStartX, kStartY);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return CountersRead(s, '1', '0', '0'); }));
  // The first gravity tick, a second later, brings the first piece in at the top of the well.
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return YellowPieceTop(s).has_value(); }));
  const int top = *YellowPieceTop(game.LastShot());
  EXPECT_LT(top, 150);
  // Down drops it a row about every 100 ms; gravity alone would take a second a row.
  game.KeyDown("Down");
  const bool dropped = game.WaitForScreen(
      [&](const Shot& s) {
        const auto now = YellowPieceTop(s);
        return now && *now >= top + 100;
      },
      2s);
  game.KeyUp("Down");
  EXPECT_TRUE(dropped);
}

TEST(GameWindowTest, PauseShowsTheBannerAndASecondClickHidesIt) {
  GameSession game;
  SkipIntro(game);
  game.Click(kStartX, kStartY);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return CountersRead(s, '1', '0', '0'); }));
  game.Click(kPauseX, kPauseY);
  ASSERT_TRUE(game.WaitForScreen(PauseBannerShown, 5s));
  game.Click(kPauseX, kPauseY);
  EXPECT_TRUE(game.WaitForScreen([](const Shot& s) { return !PauseBannerShown(s); }, 5s));
}

TEST(GameWindowTest, LosingTheFocusPausesAndRegainingItResumes) {
  GameSession game;
  SkipIntro(game);
  game.Click(kStartX, kStartY);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return CountersRead(s, '1', '0', '0'); }));
  ASSERT_FALSE(PauseBannerShown(game.LastShot()));
  game.FocusOtherWindow();
  ASSERT_TRUE(game.WaitForScreen(PauseBannerShown, 5s));
  game.FocusGame();
  EXPECT_TRUE(game.WaitForScreen([](const Shot& s) { return !PauseBannerShown(s); }, 5s));
}

// The well full of grey cubes at rest gives the fade something to darken.
TEST(GameWindowTest, CloseAsksTheQuestionEscapeFadesOutAndEnds) {
  GameSession game;
  SkipIntro(game);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return PlayfieldBrightness(s) > 20; }));
  const double lit = PlayfieldBrightness(game.LastShot());
  game.PressCloseButton();
  ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
  EXPECT_EQ(game.WaitForExit(500ms), std::nullopt) << "the question waits for an answer";

  game.Key("Escape");
  const auto answered = Clock::now();
  double darkest = lit;
  std::optional<int> status;
  while (!(status = game.WaitForExit(0s)) && Clock::now() - answered < 10s) {
    const Shot shot = game.Screenshot();
    if (shot.width == 800) darkest = std::min(darkest, PlayfieldBrightness(shot));
  }
  ASSERT_EQ(status, 0) << game.ErrorOutput();
  std::cout << "ended " << Seconds(Clock::now() - answered) << " s after the answer\n";
  EXPECT_LT(darkest, 0.7 * lit) << "the playfield did not fade";
}

TEST(GameWindowTest, CloseDuringTheIntroEndsAtOnceAfterTheAnswer) {
  GameSession game;
  ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, 10s));
  game.PressCloseButton();
  ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
  game.Key("Escape");
  const auto answered = Clock::now();
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  std::cout << "ended " << Seconds(Clock::now() - answered) << " s after the answer\n";
}

// Yes hands the web address to the desktop's opener, here a stand-in that writes it down.
TEST(GameWindowTest, YesOpensTheWebPageWithoutAShell) {
  ScratchDirectory dir;
  const std::string opened = dir.Path() + "/opened";
  dir.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + opened + "'\n", true);
  GameSession game({{"PATH", dir.Path() + ":" + std::getenv("PATH")}});
  ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, 10s));
  game.PressCloseButton();
  ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
  game.Key("Return");
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  std::string url;
  for (auto deadline = Clock::now() + 5s; url.empty() && Clock::now() < deadline;) {
    std::ifstream in(opened);
    std::getline(in, url);
  }
  EXPECT_EQ(url, "https://norvik.example.org");
}

// With no opener on the PATH the link and Yes change nothing a player could see: no message, no
// pause, and the game goes on.
TEST(GameWindowTest, WithoutABrowserTheLinkAndYesPassUnnoticed) {
  ScratchDirectory nothing;
  GameSession game({{"PATH", nothing.Path()}});
  SkipIntro(game);
  game.Click(kStartX, kStartY);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return YellowPieceTop(s).has_value(); }));
  const int top = *YellowPieceTop(game.LastShot());
  game.Click(kLinkX, kLinkY);
  // Gravity moves the piece on, a row a second.
  EXPECT_TRUE(game.WaitForScreen(
      [&](const Shot& s) {
        const auto now = YellowPieceTop(s);
        return now && *now != top;
      },
      5s));
  EXPECT_FALSE(PauseBannerShown(game.LastShot()));
  EXPECT_FALSE(QuestionBoxShown(game.LastShot()));

  game.PressCloseButton();
  ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
  game.Key("Return");
  EXPECT_EQ(game.WaitForExit(10s), 0);
  EXPECT_EQ(game.ErrorOutput(), "");
}

TEST(GameWindowTest, TerminationSignalEndsTheGameCleanlyWithoutAsking) {
  GameSession game;
  SkipIntro(game);
  game.SendSignal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
}

}  // namespace
}  // namespace quadrop::e2e
