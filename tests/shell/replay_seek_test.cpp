// A replay watched as a recording is: sought, stepped, paused and played at other speeds, each
// moment shown exactly as the simulator shows the script cut there.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_run.h"
#include "script/value_printer.h"
#include "script_result.h"
#include "shell/replay_clock.h"
#include "shell/replay_outline.h"
#include "shell/replay_watching.h"
#include "shell/script_replay.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// A game with a cleared row (a flat I into row 18's gap, Down held), a pause and a game over (a
// block where the next piece comes in), with keys at odd moments.
constexpr char kGame[] =
    "seed 7\nwait 6070\nrand 0 1 1\nclick start\nrow 18 1111....11\nwait 333\npress down\n"
    "wait 2000\nrelease down\nwait 1517\nclick pause\nwait 700\nclick pause\nwait 41\n"
    "press left\nwait 250\nrelease left\nwait 3000\nrow 2 ......1...\npress down\nwait 3000\n"
    "release down\nwait 3000\n";

// The script's lines up to its time `at`: a wait that goes past it is cut short there.
std::string CutAt(const std::string& script, TimePoint at) {
  // Copies lines while adding up their waits. In kGame the key goes down after 6070 + 333 = 6403
  // ms: cut at 6403, `press down` is still copied; cut at 6402, the second wait is written as
  // `wait 332` and the copying ends before the key.
  std::istringstream lines(script);
  std::string cut;
  TimePoint elapsed{};
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("wait ")) {
      // Tested at a wait and not at other lines, so that all the commands given at the very moment
      // `at` are kept, as a replay standing there has run them too.
      if (elapsed == at) break;
      const TimePoint wait = milliseconds(std::stoll(line.substr(5)));
      if (elapsed + wait > at) {
        // The rest is written in whole milliseconds, so a finer `at` loses its fraction.
        const auto rest = std::chrono::duration_cast<milliseconds>(at - elapsed);
        cut += "wait " + std::to_string(rest.count()) + "\n";
        break;
      }
      elapsed += wait;
    }
    cut += line + "\n";
  }
  return cut;
}

// Everything the window draws of a program, as `print` tells it: the game's values, the timers,
// the scenes' pivots, the overlays, every cube's look and the panel's controls.
using Seen = std::string;

// Collects names first and prints them afterwards, so that two programs can be compared as plain
// text. The order matters: the game's own values come before the timers, because the outline test
// cuts this text at `Timer1` to compare the part in front.
Seen SeenIn(const Program& program) {
  const TForm1& form = program.Form1;
  std::vector<std::string> names{"GameRunning",   "Paused",       "FocusPaused",  "PieceType",
                                 "PieceRotation", "NextType",     "NextRotation", "PieceCol",
                                 "PieceRow",      "PiecePhase",   "Level",        "Score",
                                 "Lines",         "LinesToLevel", "ChainLines",   "ClearStep",
                                 "ClearRow",      "LastKey",      "PauseCount",   "WobbleTicks",
                                 "WobbleAxis",    "WobbleTarget", "FillRow",      "SequenceFrame",
                                 "Board",         "PieceMask",    "Question"};
  // From here on the names come from the form's own lists, so a timer, pivot, sprite or label
  // added there is compared without a change here. A new game value has to be added to the list
  // above by hand.
  for (const Timer* timer : form.Timers()) {
    names.push_back(timer->Name() + ".Enabled");
    names.push_back(timer->Name() + ".Interval");
  }
  for (const Pivot* pivot : form.Pivots()) {
    for (const char* property : {".Position", ".Direction", ".Up"})
      names.push_back(pivot->Name() + property);
  }
  for (const HudSprite* sprite : form.Sprites()) {
    names.push_back(sprite->Name() + ".Visible");
    names.push_back(sprite->Name() + ".Alpha");
  }
  for (const Label* label : form.Labels()) {
    names.push_back(label->Name + ".Caption");
    names.push_back(label->Name + ".Visible");
  }
  // The indices in cube names start at 1 and include the last column and row.
  for (int c = 1; c <= kWellColumns; ++c) {
    for (int r = 1; r <= kWellRows; ++r) {
      const std::string cube = "BoardCubes[" + std::to_string(c) + "," + std::to_string(r) + "]";
      for (const char* property : {".Visible", ".Diffuse", ".Emission", ".Blending"})
        names.push_back(cube + property);
    }
  }
  for (int a = 1; a <= kMaskSize; ++a) {
    for (int b = 1; b <= kMaskSize; ++b) {
      names.push_back("PreviewCubes[" + std::to_string(a) + "," + std::to_string(b) + "].Visible");
      names.push_back("PreviewCubes[" + std::to_string(a) + "," + std::to_string(b) + "].Diffuse");
    }
  }
  Seen seen;
  for (const std::string& name : names) {
    for (const std::string& line : PrintValue(program, {}, name))
      seen += line + "\n";
  }
  return seen;
}

// What the simulator's program shows once `script` has run.
Seen Simulated(const std::string& script) {
  StringSource source(script);
  StringSink out, err;
  ScriptOptions options;
  ScriptRun run(source, out, err, options);
  // With no limit on time the script runs to its end, so the program is left at the script's last
  // moment. That is why callers pass a script already cut by CutAt.
  run.RunUntil(TimePoint::max());
  EXPECT_EQ(err.Text(), "");
  return SeenIn(*run.CurrentProgram());
}

// Turns the replay until it has run all that is due by its time, the clock held still.
void CatchUp(ScriptReplay& replay, VirtualClock& clock) {
  // Turn returns the moment at which the replay next wants a turn; one later than the still clock
  // means that nothing is left to do now. A seek can take many turns, and the limit makes a replay
  // that never settles a failure instead of a hang.
  for (int turns = 0; turns < 10'000; ++turns) {
    if (replay.Turn() > clock.Now() || replay.Ended()) return;
  }
  ADD_FAILURE() << "the replay does not catch up";
}

// Each case makes its seeks one after the other, catching up after each, and then compares the
// picture with a fresh simulator run of the cut script. The earlier seeks leave a state behind
// that must not show in the last one.
TEST(ReplaySeekTest, EveryMomentIsShownAsTheScriptCutThereShowsIt) {
  const struct {
    const char* what;
    std::vector<int> seeks_ms;  // in turn, the last the moment looked at
  } cases[] = {
      {"forwards from the start", {9100}},
      {"within the row's flash", {8420}},
      {"back from later", {15000, 8420}},
      {"back to the intro", {12000, 3000}},
      {"back, then forwards", {16000, 7000, 11000}},
      {"to the moment a key went down", {6403}},
      {"just before it", {6402}},
      {"into the game over", {14000, 19500}},
      {"past the end", {30000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock clock;
    // The clock is far from zero when the replay is made, so a replay that took the clock's time
    // for its own would fail here.
    clock.Set(milliseconds(40'000));
    ScriptReplay replay(clock, kGame, 1);
    replay.Pause();
    for (const int ms : c.seeks_ms) {
      replay.Seek(milliseconds(ms));
      CatchUp(replay, clock);
    }
    // The waits of kGame add up to 19,911 ms, so the seek to 30,000 is expected to stop there:
    // min(30,000, 19,911) = 19,911. For the other cases the moment asked for is the smaller one.
    const TimePoint at = std::min(milliseconds(c.seeks_ms.back()), milliseconds(19'911));
    ASSERT_EQ(replay.At(), at);
    ASSERT_NE(replay.ShownProgram(), nullptr);
    EXPECT_EQ(SeenIn(*replay.ShownProgram()), Simulated(CutAt(kGame, at)));
  }
}

TEST(ReplaySeekTest, PlayingOnAfterSeeksPrintsWhatPlayingStraightThroughPrints) {
  const std::string script = std::string(kGame) +
                             "print Lines Level Score Time\nwait 500\nprint Board\nclick start\n"
                             "wait 2000\nprint PieceRow Time\n";
  // The added lines print at 19,911, 20,411 and 22,411 ms. Going back from 21,000 to 2000 passes
  // the first two twice, and jumping from 1000 to 22,500 skips over all three; either way the
  // output must equal that of a straight run, with nothing doubled or lost.
  const testing::ScriptResult expected = testing::RunScriptText(script);
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> seeks;  // at the replay's time, to
  } cases[] = {
      {"straight", {}},
      {"back past what was printed", {{21'000, 2000}, {23'000, 20'000}}},
      {"forwards past it", {{1000, 22'500}}},
      {"to the end and back", {{5000, 90'000}, {95'000, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock clock;
    ScriptReplay replay(clock, script, 1);
    size_t next_seek = 0;
    for (int turns = 0; !replay.Ended(); ++turns) {
      ASSERT_LT(turns, 1'000'000) << "the replay does not end";
      // A turn can carry the replay past the chosen moment, hence `>=`. The index moves on with
      // the seek; otherwise a replay sent back to 2000 would be sent back again each time it came
      // to 21,000.
      if (next_seek < c.seeks.size() && replay.At() >= milliseconds(c.seeks[next_seek].first)) {
        replay.Seek(milliseconds(c.seeks[next_seek++].second));
      }
      // The max keeps the clock from going backwards when the moment named by Turn has already
      // come.
      clock.Set(std::max(replay.Turn(), clock.Now()));
    }
    EXPECT_EQ(replay.Output(), expected.out);
    EXPECT_EQ(replay.Errors(), expected.err);
  }
}

TEST(ReplaySeekTest, AtEverySpeedEveryTickDueIsRunInOrder) {
  for (const int quarters : kReplaySpeedsInQuarters) {
    SCOPED_TRACE(quarters);
    VirtualClock clock;
    ScriptReplay replay(clock, kGame, 1);
    replay.SetSpeed(quarters);
    // A frame 100 ms of real time on: the replay has come 100 ms times its speed.
    const TimePoint real = milliseconds(8000 * 4 / quarters);
    // `real` is the real time that 8000 ms of replay take: 32,000 ms at one quarter, 8000 at four,
    // 1000 at 32. The clock jumps from one due moment to the next, and the min makes the last jump
    // end exactly on `real`.
    while (clock.Now() < real) {
      clock.Set(std::min(std::max(replay.Turn(), clock.Now()), real));
    }
    // The loop ends as soon as the clock reaches `real`, before a turn is taken there, so what is
    // due at that very moment still has to be run.
    CatchUp(replay, clock);
    EXPECT_EQ(replay.At(), milliseconds(8000));
    EXPECT_EQ(SeenIn(*replay.ShownProgram()), Simulated(CutAt(kGame, milliseconds(8000))));
  }
}

TEST(ReplaySeekTest, StepsGoTickByTickAndBackToWhatWasShown) {
  VirtualClock clock;
  ScriptReplay replay(clock, kGame, 1);
  replay.Pause();
  replay.Seek(milliseconds(8400));
  CatchUp(replay, clock);
  const Seen before = SeenIn(*replay.ShownProgram());
  std::vector<TimePoint> moments{replay.At()};
  for (int k = 0; k < 5; ++k) {
    // No CatchUp follows a step: the new moment and picture are read at once, so Step itself has
    // to bring the program to the tick.
    replay.Step(1);
    EXPECT_GT(replay.At(), moments.back());
    EXPECT_LE(replay.At(), moments.back() + milliseconds(10)) << "the key poll ticks every 10 ms";
    EXPECT_EQ(SeenIn(*replay.ShownProgram()), Simulated(CutAt(kGame, replay.At())));
    moments.push_back(replay.At());
  }
  EXPECT_FALSE(replay.Playing());
  replay.Step(-5);
  // Steps land on ticks, and the moment sought need not be one, so five steps back may end
  // slightly before it. The picture must be the same all the same.
  EXPECT_LE(replay.At(), moments.front());
  EXPECT_EQ(SeenIn(*replay.ShownProgram()), before);
}

TEST(ReplaySeekTest, TheEndIsKeptOnScreenWhenAsked) {
  VirtualClock clock;
  ScriptReplay replay(clock, "wait 6070\nclick start\nwait 500\n", 1);
  replay.KeepOpenAtTheEnd();
  replay.Seek(milliseconds(60'000));
  CatchUp(replay, clock);
  // Kept open, the two differ: ScriptEnded says that the script has run out, while Ended, at which
  // the loops in these tests stop turning, stays false so that the replay can be played again.
  EXPECT_TRUE(replay.ScriptEnded());
  EXPECT_FALSE(replay.Ended());
  EXPECT_FALSE(replay.Playing()) << "it stands at its last picture";
  // The script's length, 6070 + 500, and not the 60,000 asked for.
  EXPECT_EQ(replay.At(), milliseconds(6570));
  replay.Play();
  // The clock has not moved since Play, so the restarted replay stands at exactly zero.
  CatchUp(replay, clock);
  EXPECT_FALSE(replay.ScriptEnded()) << "played from its end it starts over";
  EXPECT_EQ(replay.At(), TimePoint{});
}

TEST(ReplayClockTest, RunsAtItsSpeedAndStandsStillPaused) {
  VirtualClock real;
  real.Set(milliseconds(1000));
  // Its own time starts at 0 when it is made, here at real 1000, so real 1400 reads as 400.
  ReplayClock time(real);
  real.Set(milliseconds(1400));
  EXPECT_EQ(time.Now(), milliseconds(400));
  // Speeds count quarters, so 32 is 8x. The 400 ms already gone stay as they are and just the real
  // time from here on is scaled: 100 ms more give 800, which makes 1200. The 400 ms then left to
  // 1600 take 400 / 8 = 50 real ms, from 1500 to 1550.
  time.SetSpeed(32);
  real.Set(milliseconds(1500));
  EXPECT_EQ(time.Now(), milliseconds(1200));
  EXPECT_EQ(time.RealMomentOf(milliseconds(1600)), milliseconds(1550));
  // At a quarter of the speed one millisecond takes four real ones: 1500 + 4 = 1504.
  time.SetSpeed(1);
  EXPECT_EQ(time.RealMomentOf(milliseconds(1201)), milliseconds(1504));
  time.SetSpeed(3);
  EXPECT_EQ(time.SpeedInQuarters(), 2) << "an unknown speed is the nearest slower one";
  // While paused, a moment ahead has no real time at which it will come, hence nullopt; a moment
  // already passed is answered with the present real time.
  time.SetPlaying(false);
  real.Set(milliseconds(9000));
  EXPECT_EQ(time.Now(), milliseconds(1200));
  EXPECT_EQ(time.RealMomentOf(milliseconds(1300)), std::nullopt);
  EXPECT_EQ(time.RealMomentOf(milliseconds(1000)), milliseconds(9000)) << "already come";
  // Half speed, set before the pause, still holds, so 4 real ms add 2 to the 50. The real time
  // spent paused adds nothing.
  time.Set(milliseconds(50));
  time.SetPlaying(true);
  real.Set(milliseconds(9004));
  EXPECT_EQ(time.Now(), milliseconds(52));
}

TEST(ReplayOutlineTest, MarksWhereTheGameChangesAndItsLength) {
  const ReplayOutline outline = OutlineReplay(kGame, ScriptOptions{});
  EXPECT_FALSE(outline.Stopped);
  EXPECT_EQ(outline.Length, milliseconds(19'911));
  ASSERT_FALSE(outline.Marks.empty());
  std::vector<ReplayMarkKind> kinds;
  for (const ReplayMark& mark : outline.Marks) {
    kinds.push_back(mark.Kind);
    // Each mark is the moment the change is first seen.
    const Seen just_before = Simulated(CutAt(kGame, mark.At - milliseconds(1)));
    const Seen there = Simulated(CutAt(kGame, mark.At));
    // Compares just the text in front of `Timer1`, where SeenIn puts the game's values. The pivots
    // and cubes listed later are left out, so a difference in them alone cannot pass for the
    // marked change.
    EXPECT_NE(just_before.substr(0, just_before.find("Timer1")),
              there.substr(0, there.find("Timer1")))
        << static_cast<int>(mark.Kind) << " at " << mark.At.count();
  }
  // The second `click pause`, 700 ms after the first, lets the game go on and gets no mark of its
  // own.
  EXPECT_EQ(kinds, (std::vector<ReplayMarkKind>{ReplayMarkKind::RowsCleared, ReplayMarkKind::Paused,
                                                ReplayMarkKind::GameOver}));
  // A bad line stops the script, so the wait behind it does not count: the length is 100, not 200.
  EXPECT_EQ(OutlineReplay("wait 100\nbogus\nwait 100\n", ScriptOptions{}).Length,
            milliseconds(100));
  EXPECT_TRUE(OutlineReplay("wait 100\nbogus\n", ScriptOptions{}).Stopped);
}

// Each row starts at 9000 ms and speed 4, and `taken` is what WatchByKey returns. Left and Right
// move by 5000 ms and Left does so on repeats too, whereas a repeated Space or BracketRight is not
// taken, so holding it down does not toggle or speed up again and again. Period steps one tick,
// 9000 to 9010, and is taken while paused but not while playing.
TEST(ReplayWatchingTest, TheWindowsKeysMoveTheReplay) {
  const TimePoint length = milliseconds(19'911);
  const struct {
    WindowKey key;
    bool repeat;
    bool playing_before;
    int at_after_ms;
    int speed_after;
    bool playing_after;
    bool taken;
  } cases[] = {
      {WindowKey::Space, false, true, 9000, 4, false, true},
      {WindowKey::Space, false, false, 9000, 4, true, true},
      {WindowKey::Space, true, true, 9000, 4, true, false},
      {WindowKey::Left, false, false, 4000, 4, false, true},
      {WindowKey::Left, true, false, 4000, 4, false, true},
      {WindowKey::Right, false, false, 14000, 4, false, true},
      {WindowKey::BracketLeft, false, true, 9000, 2, true, true},
      {WindowKey::BracketRight, false, true, 9000, 8, true, true},
      {WindowKey::BracketRight, true, true, 9000, 4, true, false},
      {WindowKey::Home, false, false, 0, 4, false, true},
      {WindowKey::End, false, false, 19'911, 4, false, true},
      {WindowKey::Period, false, false, 9010, 4, false, true},
      {WindowKey::Period, false, true, 9000, 4, true, false},
      {WindowKey::Up, false, false, 9000, 4, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    VirtualClock clock;
    ScriptReplay replay(clock, kGame, 1);
    replay.Pause();
    replay.Seek(milliseconds(9000));
    CatchUp(replay, clock);
    // The clock does not move within a case, so even a playing replay stays where it is, and At
    // shows what the key alone did.
    if (c.playing_before) replay.Play();
    EXPECT_EQ(WatchByKey(replay, c.key, c.repeat, length), c.taken);
    CatchUp(replay, clock);
    EXPECT_EQ(replay.At(), milliseconds(c.at_after_ms));
    EXPECT_EQ(replay.SpeedInQuarters(), c.speed_after);
    EXPECT_EQ(replay.Playing(), c.playing_after);
  }
}

TEST(ReplayOutlineTest, AsJsonInMillisecondsWithEveryKindNamed) {
  // The times have parts finer than a millisecond, which must survive as decimals: 19,911 ms and
  // 500,000 ns become 19911.5, and one nanosecond over 9900 ms becomes 9900.000001. Whole
  // milliseconds are written without a decimal point.
  const ReplayOutline outline{milliseconds(19'911) + std::chrono::nanoseconds(500'000),
                              {{milliseconds(8420), ReplayMarkKind::RowsCleared},
                               {std::chrono::nanoseconds(9'900'000'001), ReplayMarkKind::LevelRose},
                               {milliseconds(12'000), ReplayMarkKind::Paused},
                               {milliseconds(19'500), ReplayMarkKind::GameOver}},
                              true};
  EXPECT_EQ(ReplayOutlineJson(outline),
            R"({"length":19911.5,"stopped":true,"marks":[[8420,"rows"],[9900.000001,"level"],)"
            R"([12000,"pause"],[19500,"end"]]})");
  EXPECT_EQ(ReplayOutlineJson(ReplayOutline{}), R"({"length":0,"stopped":false,"marks":[]})");
}

TEST(ReplayWatchingTest, ThePagesRequestsTakeAnyNumberWithinBounds) {
  const TimePoint length = milliseconds(19'911);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    ReplayRequest request;
    // Its unit depends on the request: milliseconds for Seek, quarters for Speed, ticks for Step.
    // Play works with NaN here, so it does not need a value.
    double value;
    // A range, since for huge steps the test fixes just the limits of the move; where the result
    // is exact, both are equal.
    TimePoint at_least, at_most;  // where the replay stands after it
    int speed_after;
    bool playing_after;
  } cases[] = {
      {"a seek", ReplayRequest::Seek, 12'000, milliseconds(12'000), milliseconds(12'000), 4, false},
      {"a seek within a millisecond", ReplayRequest::Seek, 12'000.5,
       std::chrono::nanoseconds(12'000'500'000), std::chrono::nanoseconds(12'000'500'000), 4,
       false},
      {"a seek before the start", ReplayRequest::Seek, -5, {}, {}, 4, false},
      {"a seek to no number", ReplayRequest::Seek, nan, milliseconds(9000), milliseconds(9000), 4,
       false},
      {"a seek past the end", ReplayRequest::Seek, 1e300, length, length, 4, false},
      {"a seek to infinity", ReplayRequest::Seek, inf, length, length, 4, false},
      {"a seek to minus infinity", ReplayRequest::Seek, -inf, {}, {}, 4, false},
      {"8x", ReplayRequest::Speed, 32, milliseconds(9000), milliseconds(9000), 32, false},
      {"an unknown speed", ReplayRequest::Speed, 5, milliseconds(9000), milliseconds(9000), 4,
       false},
      {"no speed", ReplayRequest::Speed, 0, milliseconds(9000), milliseconds(9000), 1, false},
      {"a speed of no number", ReplayRequest::Speed, nan, milliseconds(9000), milliseconds(9000), 4,
       false},
      {"a speed past 8x", ReplayRequest::Speed, 1e12, milliseconds(9000), milliseconds(9000), 32,
       false},
      {"a step", ReplayRequest::Step, 1, milliseconds(9010), milliseconds(9010), 4, false},
      {"a fraction of a step", ReplayRequest::Step, 1.9, milliseconds(9010), milliseconds(9010), 4,
       false},
      {"a step of no number", ReplayRequest::Step, nan, milliseconds(9000), milliseconds(9000), 4,
       false},
      // Each tick back runs the script again: a few, however many are asked for.
      {"steps far back", ReplayRequest::Step, -1e9, milliseconds(8900), milliseconds(8999), 4,
       false},
      {"steps far forwards", ReplayRequest::Step, inf, milliseconds(9001), milliseconds(19'000), 4,
       false},
      {"play", ReplayRequest::Play, nan, milliseconds(9000), milliseconds(9000), 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualClock clock;
    ScriptReplay replay(clock, kGame, 1);
    replay.Pause();
    replay.Seek(milliseconds(9000));
    CatchUp(replay, clock);
    // NaN must leave place and speed alone. ReplayMomentOfMs turns NaN into 0, so a seek has to
    // turn NaN away and not go where that function points. Speed 5 falls to the next slower one,
    // 4, while 0 has none below it and gives the slowest, 1. A step of 1.9 is cut to one tick.
    WatchByRequest(replay, c.request, c.value, length);
    CatchUp(replay, clock);
    EXPECT_GE(replay.At(), c.at_least);
    EXPECT_LE(replay.At(), c.at_most);
    EXPECT_EQ(replay.SpeedInQuarters(), c.speed_after);
    EXPECT_EQ(replay.Playing(), c.playing_after);
  }
  VirtualClock clock;
  ScriptReplay replay(clock, kGame, 1);
  // A new replay is already playing, so there is something for Pause to stop.
  WatchByRequest(replay, ReplayRequest::Pause, 0, length);
  EXPECT_FALSE(replay.Playing());
}

TEST(ReplayWatchingTest, AMomentInMillisecondsIsHeldWithinTheRecording) {
  const TimePoint length = milliseconds(19'911);
  const struct {
    double ms;
    TimePoint at;
  } cases[] = {
      {0, {}},
      {12'000.25, std::chrono::nanoseconds(12'000'250'000)},
      {19'911, length},
      {-0.5, {}},
      {std::numeric_limits<double>::quiet_NaN(), {}},
      {std::numeric_limits<double>::infinity(), length},
      {-std::numeric_limits<double>::infinity(), {}},
      {1e300, length},
      {-1e300, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    // The limits have to be applied while the value is still a double: converting infinity or
    // 1e300 to an integer count is undefined in C++. Within the limits fractions are kept, so
    // 12,000.25 ms gives 12,000,250,000 ns.
    EXPECT_EQ(ReplayMomentOfMs(c.ms, length), c.at);
  }
}

TEST(ReplaySeekTest, ASeekIsCaughtUpOnceTheTurnsHaveRunTheScriptThere) {
  VirtualClock clock;
  ScriptReplay replay(clock, kGame, 1);
  replay.Pause();
  replay.Seek(milliseconds(9000));
  // Seek by itself does not run the script up to the new moment; the turns do. Until CaughtUp is
  // true, the program may not yet be the one that belongs to the moment sought.
  EXPECT_FALSE(replay.CaughtUp());
  CatchUp(replay, clock);
  EXPECT_TRUE(replay.CaughtUp());
  replay.Seek(milliseconds(3000));
  EXPECT_FALSE(replay.CaughtUp()) << "back: the script runs again from its start";
  CatchUp(replay, clock);
  EXPECT_TRUE(replay.CaughtUp());
  replay.Seek(milliseconds(90'000));
  // The script ends at 19,911 ms, so 90,000 can never be reached; having run out must count as
  // caught up, or a caller waiting for it would wait forever.
  CatchUp(replay, clock);
  EXPECT_TRUE(replay.CaughtUp()) << "at its end";
}

TEST(ReplayWatchingTest, TheTitleSaysWhereHowLongAndHowFast) {
  // Times are cut to whole seconds, so 12,999 ms reads 0:12, and eight quarters read as 2×.
  EXPECT_EQ(WatchingTitle("Quadrop beta 1", milliseconds(12'999), milliseconds(185'000), 8, true),
            "Quadrop beta 1 (nagranie 0:12 / 3:05, 2\u00d7)");
  // Minutes do not roll over into hours: 3,600,000 ms reads 60:00.
  EXPECT_EQ(WatchingTitle("Q", milliseconds(3'600'000), milliseconds(3'600'000), 1, true),
            "Q (nagranie 60:00 / 60:00, \u00bc\u00d7)");
  // While paused, the word for it takes the place of the speed.
  EXPECT_EQ(WatchingTitle("Q", TimePoint{}, milliseconds(500), 4, false),
            "Q (nagranie 0:00 / 0:00, pauza)");
}

}  // namespace
}  // namespace quadrop
