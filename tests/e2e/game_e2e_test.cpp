// The game as a player meets it: the real binary in a window on a virtual display, driven
// from outside, its screen read from screenshots.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "client_points.h"
#include "game_session.h"
#include "scratch_directory.h"
#include "stats_report.h"

namespace quadrop::e2e {
namespace {

// Where the side panel's counters stand.
using testing::kCounterLeft;
using testing::kLevelTop;
using testing::kLinesTop;
using testing::kPointsTop;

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

// The intro's length is told by the program's own count of its frames, whatever the machine's
// load made of the time they took.
constexpr int kWholeIntroTicks = 607;

// A second of the game's ticks, by its own count (the key poll's alone tick every 10 ms).
constexpr long long kSecondOfTicks = 100;

// The game's environment for its statistics on standard error.
std::map<std::string, std::string> WithStatistics() {
  return {{"QUADROP_STATS", "1"}};
}

TEST(GameWindowTest, IntroPlaysThenThePanelShowsWithBlankCounters) {
  GameSession game(WithStatistics());
  bool splash = false;
  ASSERT_TRUE(game.WaitForScreen(
      [&](const Shot& shot) {
        splash = splash || IntroSplashShown(shot);
        return PanelShown(shot);
      },
      30s));
  std::cout << "panel shown " << Seconds(Clock::now() - game.StartedAt()) << " s after the start\n";
  EXPECT_TRUE(splash) << "no splash picture was seen during the intro";
  EXPECT_TRUE(CountersRead(game.LastShot(), '-', '-', '-'));
  EXPECT_EQ(WaitForReportedField(game, "intro_ticks"), std::to_string(kWholeIntroTicks))
      << game.ErrorOutput();
}

// The key poll reads the keyboard, not the game window's key events: a key typed into another
// program's window reaches it too. Either way the intro ends early by its own count of frames.
TEST(GameWindowTest, ArrowKeySkipsTheIntroFromEitherWindow) {
  const struct {
    const char* name;
    const char* key;
    bool other_window;
  } cases[] = {{"the game's window", "Right", false}, {"another window", "Down", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession game(WithStatistics());
    ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, 10s));
    if (c.other_window) game.FocusOtherWindow();
    const auto pressed = Clock::now();
    game.KeyDown(c.key);
    EXPECT_TRUE(game.WaitForScreen(PanelShown, 10s)) << "the key went unseen";
    game.KeyUp(c.key);
    std::cout << "panel shown " << Seconds(Clock::now() - pressed) << " s after the key\n";
    const std::optional<std::string> ticks = WaitForReportedField(game, "intro_ticks");
    ASSERT_TRUE(ticks) << game.ErrorOutput();
    EXPECT_LT(std::stoi(*ticks), kWholeIntroTicks) << "the intro played to its end";
  }
}

// What bench/run-all reads of a run: an interval report for each SIGUSR1 and one for the whole
// run at the end, each a line of the fields it takes apart.
TEST(GameWindowTest, StatisticsReportOnSignalAndAtTheEnd) {
  GameSession game(WithStatistics());
  SkipIntro(game);
  ASSERT_TRUE(WaitForReportedField(game, "intro_ticks")) << game.ErrorOutput();
  game.SendSignal(SIGTERM);
  ASSERT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
  const std::string errors = game.ErrorOutput();
  const auto interval = LastStatsReport(errors, "interval");
  const auto run = LastStatsReport(errors, "run");
  ASSERT_TRUE(interval) << errors;
  ASSERT_TRUE(run) << errors;
  const auto number = [](const std::map<std::string, std::string>& report, const char* field) {
    const auto found = report.find(field);
    if (found == report.end()) return false;
    size_t used = 0;
    std::stod(found->second, &used);
    return used == found->second.size();
  };
  for (const char* field : {"wall_s", "cpu_s", "fast_late_median_ms", "fast_late_p99_ms",
                            "fast_late_max_ms", "frames", "peak_rss_mib"}) {
    EXPECT_TRUE(number(*interval, field)) << field << " in the interval report";
    EXPECT_TRUE(number(*run, field)) << field << " in the run report";
  }
  for (const char* field : {"shown_ms", "shown_unix_us", "first_frame_ms", "first_frame_unix_us",
                            "intro_s", "intro_ticks"}) {
    EXPECT_TRUE(number(*run, field)) << field << " in the run report";
  }
  EXPECT_LT(std::stoi(run->at("intro_ticks")), kWholeIntroTicks);
  EXPECT_GT(std::stoll(run->at("frames")), 0);
  // The whole run holds at least what its last stretch did.
  EXPECT_GE(std::stoll(run->at("frames")), std::stoll(interval->at("frames")));
}

TEST(GameWindowTest, StartShowsNewCountersThenAPieceThatDownMoves) {
  GameSession game;
  SkipIntro(game);
  game.Click(testing::kStartButton);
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

// PAUZA pauses and a second click resumes; so do losing the focus to another window and having
// it back.
TEST(GameWindowTest, PauseShowsTheBannerAndResumingHidesIt) {
  const struct {
    const char* name;
    void (*pause)(GameSession&);
    void (*resume)(GameSession&);
  } cases[] = {
      {"by PAUZA", [](GameSession& g) { g.Click(testing::kPauseButton); },
       [](GameSession& g) { g.Click(testing::kPauseButton); }},
      {"by the focus", [](GameSession& g) { g.FocusOtherWindow(); },
       [](GameSession& g) { g.FocusGame(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession game;
    SkipIntro(game);
    game.Click(testing::kStartButton);
    ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return CountersRead(s, '1', '0', '0'); }));
    ASSERT_FALSE(PauseBannerShown(game.LastShot()));
    c.pause(game);
    ASSERT_TRUE(game.WaitForScreen(PauseBannerShown, 5s));
    c.resume(game);
    EXPECT_TRUE(game.WaitForScreen([](const Shot& s) { return !PauseBannerShown(s); }, 5s));
  }
}

// The well full of grey cubes at rest gives the fade something to darken.
// The question waits for an answer: a second of ticks by the game's own count after it came, the
// game still runs and still asks.
TEST(GameWindowTest, CloseAsksTheQuestionEscapeFadesOutAndEnds) {
  GameSession game(WithStatistics());
  SkipIntro(game);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return PlayfieldBrightness(s) > 20; }));
  const double lit = PlayfieldBrightness(game.LastShot());
  game.PressCloseButton();
  ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
  const std::optional<long long> asked = ReportedTicks(game);
  ASSERT_TRUE(asked) << "the game ended unanswered: " << game.ErrorOutput();
  std::optional<long long> ticks = asked;
  for (const auto deadline = Clock::now() + 30s; ticks && *ticks < *asked + kSecondOfTicks;) {
    ticks = ReportedTicks(game);
    if (Clock::now() >= deadline) break;
  }
  ASSERT_TRUE(ticks) << "the game ended unanswered: " << game.ErrorOutput();
  ASSERT_GE(*ticks, *asked + kSecondOfTicks) << "the game stopped ticking";
  EXPECT_TRUE(game.WaitForScreen(QuestionBoxShown, 0s)) << "the question went unanswered";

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

// A close answered during the intro ends the game at once: Escape (No) quietly, Return (Yes)
// after handing the web address to the desktop's opener, here a stand-in that writes down what
// it was given. SDL starts the opener and does not wait for it: once the game has ended, so has
// every opener it started before the stand-in's file is read, so that a page opened shows.
TEST(GameWindowTest, CloseDuringTheIntroEndsAtOnceAfterTheAnswer) {
  const struct {
    const char* key;
    std::string opened;  // what the opener was given, a line for each time it was started
  } cases[] = {{"Escape", ""}, {"Return", "https://norvik.example.org\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ScratchDirectory dir;
    const std::string opened = dir.Path() + "/opened";
    dir.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + opened + "'\n", true);
    GameSession game({{"PATH", dir.Path() + ":" + std::getenv("PATH")}});
    ASSERT_TRUE(game.WaitForScreen(IntroSplashShown, 10s));
    game.PressCloseButton();
    ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
    game.Key(c.key);
    const auto answered = Clock::now();
    EXPECT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();
    std::cout << "ended " << Seconds(Clock::now() - answered) << " s after the answer\n";
    ASSERT_TRUE(game.WaitForItsChildrenToEnd(10s)) << "the opener did not end";
    EXPECT_EQ(ReadTextFile(opened), c.opened);
  }
}

// With no opener on the PATH the link and Yes change nothing a player could see: no message, no
// pause, and the game goes on.
TEST(GameWindowTest, WithoutABrowserTheLinkAndYesPassUnnoticed) {
  ScratchDirectory nothing;
  GameSession game({{"PATH", nothing.Path()}});
  SkipIntro(game);
  game.Click(testing::kStartButton);
  ASSERT_TRUE(game.WaitForScreen([](const Shot& s) { return YellowPieceTop(s).has_value(); }));
  const int top = *YellowPieceTop(game.LastShot());
  game.Click(testing::kWebAddress);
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
