#include "shell/script_replay.h"
#include "script_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "recording_surface.h"
#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

constexpr char kGame[] =
    "seed 11\nwait 2000\npress down\nwait 30\nrelease down\nwait 4100\nclick start\n"
    "wait 600\npress left\nwait 200\nrelease left\nwait 800\nprint PieceCol Time\nclick link\n"
    "print OpenedUrl\nwait 300\nprint Board.Row18\n";

std::string SimulatorOutput(const std::string& script) {
  const testing::ScriptResult run = testing::RunScriptText(script);
  return run.out + run.err;
}

// Wakes the replay where it asks, as the page's loop does, on a clock that started long before
// the replay; checks that the script's program never runs ahead of the replay's time, and that
// the replay never keeps asking for the moment it is at (the page's waker would call it back
// within the call, again and again).
void PlayToTheEnd(ScriptReplay& replay, VirtualClock& clock, TimePoint start,
                  TimePoint lateness = TimePoint{}) {
  int turns_at_once = 0;
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 100'000) << "the replay does not end";
    const TimePoint wake = replay.Turn();
    ASSERT_GE(wake, clock.Now());
    turns_at_once = wake == clock.Now() ? turns_at_once + 1 : 0;
    ASSERT_LT(turns_at_once, 3) << "the replay keeps asking for the moment it is at";
    const Program* program = replay.ShownProgram();
    if (!replay.Ended() && program != nullptr && program->NextTickDue()) {
      ASSERT_GT(*program->NextTickDue(), clock.Now() - start) << "a tick due was not run";
    }
    clock.Set(wake + lateness);
  }
}

TEST(ScriptReplayTest, PlaysInRealTimeAndPrintsWhatTheSimulatorPrints) {
  VirtualClock clock;
  clock.Set(milliseconds(5000));
  ScriptReplay replay(clock, kGame, 1);
  PlayToTheEnd(replay, clock, milliseconds(5000));
  EXPECT_EQ(replay.Output(), SimulatorOutput(kGame));
  EXPECT_EQ(replay.Errors(), "");
  EXPECT_EQ(replay.Status(), 0);
  // The script's own time passed on the page's clock: 2000 + 30 + 4100 + 600 + 200 + 800 + 300 ms.
  EXPECT_GE(clock.Now(), milliseconds(5000 + 8030));
}

TEST(ScriptReplayTest, AnErrorEndsTheReplayAsItEndsTheSimulator) {
  const std::string script = "wait 100\nprint Time\nanswer yes\nprint Time\n";
  VirtualClock clock;
  ScriptReplay replay(clock, script, 1);
  PlayToTheEnd(replay, clock, TimePoint{});
  EXPECT_EQ(replay.Output(), "Time=100\n");
  EXPECT_EQ(replay.Errors(), "line 3: no question is open\n");
  EXPECT_EQ(replay.Status(), 2);
}

// A print run a name at a time stops at an unknown name where the simulator does.
TEST(ScriptReplayTest, AnUnknownNameInALongPrintStopsWhereTheSimulatorStops) {
  std::string script = "wait 100\nprint";
  for (int k = 0; k < 300; ++k)
    script += k == 250 ? " Bogus" : " Board";
  script += "\nprint Time\n";
  VirtualClock clock;
  ScriptReplay replay(clock, script, 1);
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 10'000) << "the replay does not end";
    clock.Set(replay.Turn());
  }
  EXPECT_EQ(replay.Output() + replay.Errors(), SimulatorOutput(script));
  EXPECT_TRUE(replay.Errors().starts_with("line 2: ")) << replay.Errors();
  EXPECT_EQ(replay.Status(), 2);
}

TEST(ScriptReplayTest, TheSeedGivenCountsUnlessTheScriptSaysOne) {
  const struct {
    std::string script;
    uint32_t seed;
    std::string simulated;  // the same run in the simulator
  } cases[] = {
      {"wait 6100\nclick start\nwait 1000\nprint PieceType\n", 9,
       "seed 9\nwait 6100\nclick start\nwait 1000\nprint PieceType\n"},
      {"seed 4\nwait 6100\nclick start\nwait 1000\nprint PieceType\n", 9,
       "seed 4\nwait 6100\nclick start\nwait 1000\nprint PieceType\n"},
  };
  for (const auto& c : cases) {
    VirtualClock clock;
    ScriptReplay replay(clock, c.script, c.seed);
    PlayToTheEnd(replay, clock, TimePoint{});
    EXPECT_EQ(replay.Output(), SimulatorOutput(c.simulated)) << c.script;
  }
}

TEST(ScriptReplayTest, ACloseRequestEndsTheReplayAtOnce) {
  VirtualClock clock;
  ScriptReplay replay(clock, kGame, 1);
  clock.Set(replay.Turn());
  replay.CloseRequested();
  EXPECT_TRUE(replay.Ended());
  clock.Set(milliseconds(60'000));
  replay.Turn();
  EXPECT_EQ(replay.Output(), "");
}

// A script someone else made may hold far more work than a turn of a page can take without the
// page freezing: a turn does a share of it and asks to be woken again at once, the program's time
// standing still meanwhile, and the whole prints what the simulator prints.
TEST(ScriptReplayTest, MuchWorkAtOneMomentIsDoneInSlices) {
  std::string script = "wait 50\n";
  for (int k = 0; k < 3000; ++k)
    script += "print Time\n";
  std::string heavy = "print";
  while (heavy.size() < 4000)
    heavy += " Board";
  for (int k = 0; k < 8; ++k)
    script += heavy + "\n";
  script += "wait 10\nprint Time\n";
  VirtualClock clock;
  ScriptReplay replay(clock, script, 1);
  int turns_at_once = 0;
  size_t most_printed_in_a_turn = 0;
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 10'000) << "the replay does not end";
    const size_t printed_before = replay.Output().size();
    const TimePoint wake = replay.Turn();
    most_printed_in_a_turn =
        std::max(most_printed_in_a_turn, replay.Output().size() - printed_before);
    turns_at_once += wake == clock.Now() ? 1 : 0;
    clock.Set(wake);
  }
  EXPECT_GE(turns_at_once, 3) << "all the work was done in one turn";
  // A line that names the board hundreds of times is itself printed over several turns.
  EXPECT_LT(most_printed_in_a_turn, 32u * 1024);
  EXPECT_EQ(replay.Output(), SimulatorOutput(script));
  EXPECT_EQ(replay.Status(), 0);
}

// What a replay keeps of its output is bounded: past the bound it ends with a line saying so and
// keeps what was printed; a script over the bound of a whole script is refused unread.
TEST(ScriptReplayTest, OutputAndScriptAreBounded) {
  std::string heavy = "print";
  while (heavy.size() < 4000)
    heavy += " Board";
  // Each line prints about 300 kB.
  std::string script = "wait 1\n";
  for (int k = 0; k < 70; ++k)
    script += heavy + "\n";
  VirtualClock clock;
  ScriptReplay replay(clock, script, 1);
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 100'000) << "the replay does not end";
    clock.Set(replay.Turn());
  }
  EXPECT_EQ(replay.Status(), 2);
  EXPECT_GE(replay.Output().size(), static_cast<size_t>(kMostReplayOutput));
  EXPECT_LT(replay.Output().size(), static_cast<size_t>(kMostReplayOutput) + 1024 * 1024);
  EXPECT_TRUE(SimulatorOutput(script).starts_with(replay.Output()));
  EXPECT_TRUE(replay.Errors().ends_with(
      ": the replay printed more than 16 MiB, the most it keeps; quadrop-sim prints all of it\n"))
      << replay.Errors();

  ScriptReplay too_long(clock, std::string(kLongestScript + 1, '#'), 1);
  EXPECT_TRUE(too_long.Ended());
  EXPECT_EQ(too_long.Status(), 2);
  EXPECT_EQ(too_long.Errors(), "the script is longer than 16 MiB, the most a run reads\n");
  ScriptReplay longest(clock, std::string(kLongestScript, '\n'), 1);
  EXPECT_FALSE(longest.Ended());
}

// A replay drawn offscreen, as a shell draws it; skipped where no OpenGL context can be made.
class DrawnReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      surface_ = std::make_unique<testing::RecordingSurface>();
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
    surface_->MakeCurrent();
    renderer_ = std::make_unique<SceneRenderer>();
    composer_ = std::make_unique<ClientComposer>(*renderer_, kClientWidth, kClientHeight);
  }

  std::unique_ptr<testing::RecordingSurface> surface_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<ClientComposer> composer_;
};

// Drawn as the page draws it, woken a little late as a page is: frames are presented, and the
// replay ends with its script, whether it ran to its end or stopped at an error (the ticks its
// program still had due are then moments already past, which no frame may wait for).
TEST_F(DrawnReplayTest, DrawnOnALateMachineAndEndedWithItsScript) {
  testing::RecordingSurface* surface = surface_.get();
  ClientComposer& composer = *composer_;
  for (const std::string& script : {std::string(kGame), std::string("wait 300\nanswer yes\n")}) {
    SCOPED_TRACE(script);
    VirtualClock clock;
    ScriptReplay replay(clock, script, 1);
    replay.StartDrawing({*surface, composer, 60});
    const size_t presented_before = surface->presents.size();
    PlayToTheEnd(replay, clock, TimePoint{}, milliseconds(3));
    EXPECT_GT(surface->presents.size(), presented_before);
  }
}

// Watched as the page watches it, where frames wait for ticks: a seek while paused, back to a
// moment long before the real clock's, is drawn, though no tick comes while it stands still.
TEST_F(DrawnReplayTest, ASeekWhilePausedIsDrawn) {
  testing::RecordingSurface* surface = surface_.get();
  ClientComposer& composer = *composer_;
  for (const int seek_ms : {3000, 7500}) {
    SCOPED_TRACE(seek_ms);
    VirtualClock clock;
    ScriptReplay replay(clock, kGame, 1);
    replay.KeepOpenAtTheEnd();
    replay.StartDrawing({.Surface = *surface,
                         .Composer = composer,
                         .RefreshRateHz = 0,
                         .FramesWaitForTicks = true});
    while (clock.Now() < milliseconds(7000))
      clock.Set(std::max(replay.Turn(), clock.Now()));
    replay.Pause();
    // A while later, sought.
    clock.Set(clock.Now() + milliseconds(20'000));
    replay.Seek(milliseconds(seek_ms));
    const size_t presented_before = surface->presents.size();
    for (const TimePoint until = clock.Now() + milliseconds(1000); clock.Now() < until;) {
      clock.Set(std::min(std::max(replay.Turn(), clock.Now() + milliseconds(1)), until));
    }
    EXPECT_TRUE(replay.CaughtUp());
    EXPECT_GT(surface->presents.size(), presented_before) << "the moment sought was not drawn";
  }
}

}  // namespace
}  // namespace quadrop
