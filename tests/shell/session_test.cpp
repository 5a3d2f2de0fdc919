// The session on a virtual clock: when events and ticks happen in the program's time, what a late
// wake does, when the loop is told to wake, and what reaches the window's surface.
#include "shell/session.h"
#include "script_result.h"
#include "session_turns.h"
#include "shell/replay_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "recording_surface.h"
#include "script/script_run.h"
#include "shell/loop_wake.h"
#include "shell/replay_clock.h"

namespace quadrop {
namespace {

using testing::RecordingSurface;

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The machine a player sits at; what they hold and whether the window is active is set by a test.
struct TestMachine final : KeyState, WindowState, UrlOpener, SeedSource {
  bool IsKeyDown(int32_t key) const override {
    return key >= VK_LEFT && key <= VK_DOWN && down[static_cast<size_t>(key - VK_LEFT)];
  }
  bool IsActive() const override { return active; }
  void OpenUrl(std::string_view) override {}
  uint32_t ReadSeed() override { return 7; }

  std::array<bool, 4> down{};
  bool active = true;
};

// The script a session recorded, without its closing `print` and `#>` lines.
std::string RecordedLines(const Session& session) {
  const std::string script = *session.Recording();
  return script.substr(0, script.find("print "));
}

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() { clock_.Set(nanoseconds(1'000'250'000)); }  // between two milliseconds

  std::unique_ptr<Session> Start(bool record = true) {
    return std::make_unique<Session>(clock_,
                                     SessionMachine{machine_, machine_, machine_, &machine_},
                                     SessionOptions{.Record = record});
  }
  // The real clock, `ms` (and a fraction) after the session started.
  void At(double ms) {
    clock_.Set(nanoseconds(1'000'250'000) + nanoseconds(static_cast<int64_t>(ms * 1e6)));
  }
  // Runs the session up to `ms` as a loop on time does, waking where the session says.
  void RunTo(Session& session, double ms) {
    testing::TurnUntil(session, clock_,
                       nanoseconds(1'000'250'000) + nanoseconds(static_cast<int64_t>(ms * 1e6)));
  }

  VirtualClock clock_;
  TestMachine machine_;
};

TEST_F(SessionTest, AnEventBeforeADueTickComesBeforeIt) {
  auto session = Start();
  session->Turn();
  // The machine woke at 25.7 ms for an event; the ticks due at 10 and 20 ms have not been
  // delivered yet, so the event is the program's at 9 ms, before the first of them.
  At(25.7);
  session->CloseRequested();
  EXPECT_EQ(RecordedLines(*session), "seed 7\nwait 9\nclose\n");
}

TEST_F(SessionTest, AnEventComesAtItsWholeMillisecond) {
  auto session = Start();
  RunTo(*session, 33.9);  // ticks up to 30 ms
  session->CloseRequested();
  EXPECT_EQ(RecordedLines(*session), "seed 7\nwait 33\nclose\n");
}

TEST_F(SessionTest, ALateWakeDeliversEachDueTimerOnceAndDropsThePeriodsMissed) {
  auto session = Start();
  // The first wake comes 65.3 ms late: each 10 ms timer ticks once, late, its missed periods
  // dropped, and the recording says so, so the simulator drops them too.
  At(65.3);
  session->Turn();
  EXPECT_EQ(session->ShownProgram().Game.SequenceFrame, 1) << "the intro moved one frame";
  const std::string lines = RecordedLines(*session);
  for (const char* late : {"late Timer2 55\n", "late Timer8 55\n", "late Timer10 55\n"})
    EXPECT_NE(lines.find(late), std::string::npos) << lines;
  EXPECT_NE(lines.find("5 periods dropped"), std::string::npos) << lines;
  // From then on the timers keep their grid: the next tick is due at 70 ms.
  EXPECT_EQ(session->Turn() - clock_.Now(), milliseconds(70) - nanoseconds(65'300'000));
}

TEST_F(SessionTest, TurnNamesTheNextTickDue) {
  auto session = Start(false);
  const TimePoint created = clock_.Now();
  EXPECT_EQ(session->Turn(), created + milliseconds(10));
  At(10.2);
  EXPECT_EQ(session->Turn(), created + milliseconds(20));
}

TEST_F(SessionTest, KeyRepeatsActOnlyForTab) {
  auto session = Start();
  RunTo(*session, 6500);  // the intro is over: the panel shows
  // Tab's repeat moves the focus on; Space's repeats do not press again.
  session->Key({WindowKey::Tab}, true, false, false, false);
  session->Key({WindowKey::Tab}, true, true, false, false);
  session->Key({WindowKey::Tab}, false, false, false, false);
  // PAUSE has the focus (Start, then Pause): Space clicks it once, however long held.
  session->Key({WindowKey::Space}, true, false, false, false);
  session->Key({WindowKey::Space}, true, true, false, false);
  session->Key({WindowKey::Space}, true, true, false, false);
  session->Key({WindowKey::Space}, false, false, false, false);
  // Enter clicks as it goes down, once however long held.
  session->Key({WindowKey::Enter}, true, false, false, false);
  session->Key({WindowKey::Enter}, true, true, false, false);
  session->Key({WindowKey::Enter}, false, false, false, false);
  EXPECT_EQ(RecordedLines(*session), "seed 7\nwait 6500\nclick pause\nclick pause\n");
}

// A recording may be taken long after the game ended (the page keeps it until the player saves
// it): the program's time stood still at the end, so its replay prints what it printed.
TEST_F(SessionTest, ARecordingTakenAfterTheEndReplaysToTheSameValues) {
  auto session = Start();
  At(5);
  session->CloseRequested();
  At(9.5);
  session->Answer(QuestionAnswer::Dismissed);
  ASSERT_TRUE(session->Ended()) << "an answer during the intro ends the game";
  At(6400.2);
  session->SomethingHappened();
  session->Turn();
  const std::string script = *session->Recording();
  std::string expected;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("#> ")) expected += line.substr(3) + "\n";
  const testing::ScriptResult run = testing::RunScriptText(script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, expected) << script;
}

TEST_F(SessionTest, AShownProgramIsNotDrivenAndEndsByTheWindowsClose) {
  TestMachine machine;
  VirtualClock program_clock;
  const Platform platform{program_clock, machine, machine, machine, machine};
  Program program(platform);
  const ReplayClock shown_time(clock_);
  Session shown(clock_, program, shown_time);
  At(500);
  shown.Turn();
  EXPECT_EQ(program.Game.SequenceFrame, 0) << "a shown program's ticks are delivered elsewhere";
  shown.Key({WindowKey::Letter, 'S'}, true, false, false, true);
  EXPECT_FALSE(program.Game.GameRunning);
  EXPECT_FALSE(shown.Ended());
  shown.CloseRequested();
  EXPECT_TRUE(shown.Ended());
  EXPECT_FALSE(program.Form1.QuestionOpen()) << "the close ends the showing, it asks nothing";
}

TEST(NextWakeTest, IdleWakeWhenNothingIsScheduled) {
  VirtualClock clock;
  TestMachine machine;
  const Platform platform{clock, machine, machine, machine, machine};
  Program program(platform);
  const TimePoint now = clock.Now();
  EXPECT_EQ(NextWake(program, nullptr, now), now + milliseconds(10)) << "the first ticks";
  // Closed during the intro the program ends at once: no timer runs any more.
  program.RequestClose();
  program.AnswerQuestion(QuestionAnswer::No);
  ASSERT_TRUE(program.Ended());
  EXPECT_EQ(NextWake(program, nullptr, now), now + kIdleWake);
}

class SessionDrawingTest : public SessionTest {
 protected:
  void SetUp() override {
    try {
      surface_ = std::make_unique<RecordingSurface>();
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
    surface_->MakeCurrent();
    renderer_ = std::make_unique<SceneRenderer>();
    composer_ = std::make_unique<ClientComposer>(*renderer_, kClientWidth, kClientHeight);
    session_ = Start(false);
    session_->StartDrawing({*surface_, *composer_, 60});
  }

  // Turns the session as the loop would, waking when it says, until something is presented
  // (the intro keeps changing the picture); false when nothing was within half a second.
  bool TurnUntilPresented() {
    const size_t before = surface_->presents.size();
    const TimePoint give_up = clock_.Now() + milliseconds(500);
    while (clock_.Now() < give_up) {
      const TimePoint wake = session_->Turn();
      if (surface_->presents.size() > before) return true;
      clock_.Set(std::max(wake, clock_.Now() + nanoseconds(1)));
    }
    return false;
  }

  std::unique_ptr<RecordingSurface> surface_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<ClientComposer> composer_;
  std::unique_ptr<Session> session_;
};

TEST_F(SessionDrawingTest, PresentsWholeFirstThenOnlyWhatChanged) {
  ASSERT_TRUE(TurnUntilPresented());
  EXPECT_TRUE(surface_->presents[0].whole) << "the first frame shows it all";
  // Nothing happened and no tick came since: nothing to present.
  session_->Turn();
  EXPECT_EQ(surface_->presents.size(), 1u);
  // The window was exposed: all of it again.
  session_->Exposed();
  ASSERT_TRUE(TurnUntilPresented());
  EXPECT_TRUE(surface_->presents.back().whole);
  // A tick changes a part of the picture: only that part is presented.
  ASSERT_TRUE(TurnUntilPresented());
  EXPECT_FALSE(surface_->presents.back().whole);
  EXPECT_GT(surface_->presents.back().regions, 0u);
}

// Where frames wait for the ticks (the page), every wake is a tick's, and the spinning preview at
// rest still reaches the screen a refresh or a tick after its last frame; a window's loop also
// wakes for frames alone.
TEST_F(SessionDrawingTest, FramesWaitingForTicksWakeTheLoopOnlyForTicks) {
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "frames wait for the ticks" : "frames wake the loop");
    session_ = Start(false);
    // The intro, undrawn.
    for (const TimePoint rest = clock_.Now() + milliseconds(6500); clock_.Now() < rest;)
      clock_.Set(std::min(session_->Turn(), rest));
    session_->StartDrawing({.Surface = *surface_,
                            .Composer = *composer_,
                            .RefreshRateHz = 60,
                            .FramesWaitForTicks = wait});
    int frame_wakes = 0;
    std::vector<TimePoint> presented;
    const TimePoint end = clock_.Now() + milliseconds(500);
    while (clock_.Now() < end) {
      const size_t before = surface_->presents.size();
      const TimePoint wake = session_->Turn();
      if (surface_->presents.size() > before) presented.push_back(clock_.Now());
      const std::optional<TimePoint> tick = session_->ShownProgram().NextTickDue();
      if (!tick || wake < *tick) ++frame_wakes;
      clock_.Set(std::max(wake, clock_.Now() + nanoseconds(1)));
    }
    EXPECT_EQ(frame_wakes == 0, wait) << frame_wakes << " wakes for frames alone";
    ASSERT_GE(presented.size(), 2u);
    for (size_t k = 1; k < presented.size(); ++k)
      EXPECT_LE(presented[k] - presented[k - 1], nanoseconds(16'666'666) + milliseconds(10));
  }
}

TEST_F(SessionDrawingTest, NothingIsDrawnWhileMinimisedAndAllOfItAfter) {
  ASSERT_TRUE(TurnUntilPresented());
  surface_->minimized = true;
  EXPECT_FALSE(TurnUntilPresented());
  surface_->minimized = false;
  ASSERT_TRUE(TurnUntilPresented());
  EXPECT_TRUE(surface_->presents.back().whole);
}

}  // namespace
}  // namespace quadrop
