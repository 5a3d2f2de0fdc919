// The game as a player meets it: the real binary in a window on a virtual display, driven
// from outside, its screen read from screenshots.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "game_session.h"
#include "subprocess.h"
#include "virtual_display.h"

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
  char dir[] = "/tmp/quadrop-e2e-opener-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string opened = std::string(dir) + "/opened";
  {
    std::ofstream opener(std::string(dir) + "/xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << opened << "'\n";
  }
  std::filesystem::permissions(std::string(dir) + "/xdg-open", std::filesystem::perms::owner_all);
  GameSession game({{"PATH", std::string(dir) + ":" + std::getenv("PATH")}});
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
  std::filesystem::remove_all(dir);
}

TEST(GameWindowTest, TerminationSignalEndsTheGameCleanlyWithoutAsking) {
  GameSession game;
  SkipIntro(game);
  game.SendSignal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
}

// What the player reads when the game cannot start: one line naming the cause and the fix.
TEST(GameStartupErrorTest, OneLineNamesTheCauseAndTheFix) {
  struct Case {
    const char* name;
    bool with_display;
    std::map<std::string, std::string> environment;
    const char* fix;
  };
  const Case cases[] = {
      {"no display",
       false,
       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
       "xvfb-run"},
      {"no OpenGL 3.3", true, {{"MESA_GL_VERSION_OVERRIDE", "3.1"}}, "OpenGL 3.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<VirtualDisplay> display;
    Subprocess::Options options;
    options.environment = c.environment;
    if (c.with_display) options.environment["DISPLAY"] = display.emplace().Name();
    char path[] = "/tmp/quadrop-e2e-stderr-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    options.stderr_file = path;
    Subprocess game({GameBinary()}, options);
    EXPECT_EQ(game.WaitUntil(Clock::now() + 10s), 1);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string message = text.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(message.rfind("quadrop: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.fix), std::string::npos) << message;
    unlink(path);
  }
}

}  // namespace
}  // namespace quadrop::e2e
