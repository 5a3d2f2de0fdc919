// A session of the game window written down by its recorder replays exactly in the simulator:
// the window's program time, its late ticks and dropped periods, keys and focus as the poll read
// them, clicks, closes and answers, on a real clock stood in for by a virtual one that moves in
// uneven nanoseconds.
#include "shell/session_recorder.h"
#include "script_result.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "expected_output.h"
#include "script/script_run.h"
#include "shell/program_time.h"
#include "shell/session.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The machine as a window session meets it, with what a player does to it set by the test.
struct PlayedMachine final : KeyState, WindowState, UrlOpener, SeedSource {
  bool IsKeyDown(int32_t key) const override { return down[static_cast<size_t>(key - VK_LEFT)]; }
  bool IsActive() const override { return active; }
  void OpenUrl(std::string_view url) override { opened = url; }
  uint32_t ReadSeed() override { return 4242; }

  std::array<bool, 4> down{};
  bool active = true;
  std::string opened;
};

// A window session on a machine that wakes up late by random amounts (sometimes by several
// periods), played at random; returns the recording of it.
std::string PlayRecordedSession(uint32_t seed) {
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  VirtualClock real;
  real.Set(nanoseconds(187'654'321));  // the program is created between two milliseconds
  PlayedMachine machine;
  const TimePoint created = real.Now();
  Session session(real, {machine, machine, machine, &machine}, {.Record = true});
  const Program& program = session.ShownProgram();

  const TimePoint end = real.Now() + milliseconds(40'000);
  bool started = false, closed = false;
  while (real.Now() < end && !program.Ended()) {
    // Mostly on time, now and then a few periods late.
    const int64_t sleep_us = chance(5) ? 10'000 + random() % 60'000 : 200 + random() % 9'000;
    real.Set(real.Now() + nanoseconds(sleep_us * 1000 + random() % 1000));
    if (chance(6)) machine.down[random() % 4] = !machine.down[random() % 4];
    if (chance(1)) machine.active = !machine.active;
    const TimePoint since = real.Now() - created;
    if (!started && since > milliseconds(6500)) {
      session.ClickPanelButton(PanelButton::Start);
      started = true;
    } else if (started && chance(1)) {
      session.ClickPanelButton(PanelButton::Pause);
    }
    if (!closed && since > milliseconds(30'000)) {
      session.CloseRequested();
      closed = true;
    } else if (closed && program.Form1.QuestionOpen() && chance(3)) {
      session.Key({WindowKey::Escape}, true, false, false, false);  // No: play on
    }
    session.Turn();
  }
  return *session.Recording();
}

TEST(SessionRecorderTest, LateRandomSessionsReplayExactlyInTheSimulator) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(::testing::Message() << "session " << seed);
    const std::string script = PlayRecordedSession(seed);
    ASSERT_TRUE(script.starts_with("seed 4242\n"));
    EXPECT_NE(script.find("\nlate Timer2 "), std::string::npos) << "no late tick in\n" << script;
    EXPECT_NE(script.find("\nfocus off\n"), std::string::npos);
    EXPECT_NE(script.find("\nclose\n"), std::string::npos);
    const testing::ScriptResult run = testing::RunScriptText(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, testing::ExpectedOutput(script)) << script;
  }
}

TEST(SessionRecorderTest, ReadingsInATickAreWrittenJustBeforeIt) {
  VirtualClock real;
  PlayedMachine machine;
  Session session(real, {machine, machine, machine, &machine}, {.Record = true});
  // The first key poll at 10 ms sees Down; it is written at 9 ms, before that tick.
  machine.down[VK_DOWN - VK_LEFT] = true;
  real.Set(nanoseconds(10'400'000));
  session.Turn();
  EXPECT_TRUE(session.Recording()->starts_with("seed 4242\nwait 9\npress down\nwait 1\nprint "))
      << *session.Recording();
}

// The timer facility drops a period as soon as a whole one has passed: a tick exactly one period
// late is written as late, so that the simulator drops it too; a nanosecond less is on time.
TEST(SessionRecorderTest, ATickOnePeriodLateIsLateAndANanosecondLessIsNot) {
  const struct {
    nanoseconds wake;  // after the program's creation; its 10 ms timers are first due at 10 ms
    bool late;
  } cases[] = {{milliseconds(20), true}, {milliseconds(20) - nanoseconds(1), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wake.count() << " ns");
    VirtualClock real;
    real.Set(nanoseconds(187'654'321));
    PlayedMachine machine;
    Session session(real, {machine, machine, machine, &machine}, {.Record = true});
    real.Set(real.Now() + c.wake);
    session.Turn();
    const std::string script = *session.Recording();
    EXPECT_EQ(script.find("\nlate Timer2 10\n") != std::string::npos, c.late) << script;
    EXPECT_EQ(script.find("1 period dropped") != std::string::npos, c.late) << script;
    const testing::ScriptResult run = testing::RunScriptText(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, testing::ExpectedOutput(script)) << script;
  }
}

// The page the program opened is passed on to the machine and remembered (the last of them), and
// is no line of the script: the replay opens it by itself.
TEST(SessionRecorderTest, AnOpenedAddressIsPassedOnAndRemembered) {
  VirtualClock real;
  PlayedMachine machine;
  ProgramTime time(real.Now());
  SessionRecorder recorder(time, {real, machine, machine, machine, machine});
  EXPECT_EQ(recorder.OpenedUrl(), "");
  for (const std::string_view url : {"norvik.example.org", "example.org/second"}) {
    recorder.AsPlatform().url.OpenUrl(url);
    EXPECT_EQ(machine.opened, url);
    EXPECT_EQ(recorder.OpenedUrl(), url);
  }
  EXPECT_EQ(recorder.Script({"Time"}, {"Time=0"}), "seed 0\nprint Time\n#> Time=0\n");
}

}  // namespace
}  // namespace quadrop
