#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/timer.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

struct Tick {
  std::string timer;
  int64_t at;
  bool operator==(const Tick&) const = default;
};

// Three timers on a virtual clock that log their ticks; handlers can be replaced per test.
class TimerFacilityTest : public ::testing::Test {
 protected:
  TimerFacilityTest() {
    for (Timer* t : {&a_, &b_, &c_}) {
      t->SetOnTimer([this, t] {
        log_.push_back({t->Name(), Now()});
        if (extra_) extra_(*t);
      });
    }
  }

  int64_t Now() const { return std::chrono::duration_cast<milliseconds>(clock_.Now()).count(); }

  // Delivers ticks up to `ms` the way the simulator does: each at its own instant.
  void RunUntil(int64_t ms) {
    for (;;) {
      const auto due = facility_.NextDue();
      if (!due || *due > milliseconds(ms)) break;
      clock_.Set(*due);
      facility_.DeliverNext(*due);
    }
    clock_.Set(milliseconds(ms));
  }

  std::vector<int64_t> TicksOf(const std::string& name) const {
    std::vector<int64_t> at;
    for (const Tick& t : log_) {
      if (t.timer == name) at.push_back(t.at);
    }
    return at;
  }

  VirtualClock clock_;
  TimerFacility facility_{clock_};
  Timer a_{facility_, "A", 100, false};
  Timer b_{facility_, "B", 30, false};
  Timer c_{facility_, "C", 10, false};
  std::vector<Tick> log_;
  std::function<void(Timer&)> extra_;
};

TEST_F(TimerFacilityTest, SwitchingOnAnEnabledTimerKeepsItsSchedule) {
  a_.SetEnabled(true);
  RunUntil(60);
  a_.SetEnabled(true);  // rule: same value, nothing happens
  a_.SetInterval(100);  // same interval, nothing happens
  RunUntil(250);
  EXPECT_EQ(TicksOf("A"), (std::vector<int64_t>{100, 200}));
}

TEST_F(TimerFacilityTest, RealChangeRestartsThePeriodFromThatMoment) {
  a_.SetEnabled(true);
  RunUntil(60);
  a_.SetEnabled(false);
  a_.SetEnabled(true);  // off and on again: a whole period from 60
  RunUntil(200);
  EXPECT_EQ(TicksOf("A"), (std::vector<int64_t>{160}));

  a_.SetInterval(50);  // new interval on a running timer: next tick 50 from now
  RunUntil(400);
  EXPECT_EQ(TicksOf("A"), (std::vector<int64_t>{160, 250, 300, 350, 400}));
}

TEST_F(TimerFacilityTest, IntervalZeroOrNoHandlerNeverTicks) {
  Timer silent(facility_, "silent", 10, false);  // no handler
  silent.SetEnabled(true);
  a_.SetInterval(0);
  a_.SetEnabled(true);
  EXPECT_EQ(silent.Due(), std::nullopt);
  EXPECT_EQ(a_.Due(), std::nullopt);
  EXPECT_EQ(facility_.NextDue(), std::nullopt);  // nothing for a loop to wait for
  RunUntil(1000);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(facility_.DeliverNext(milliseconds(1000)));
  EXPECT_TRUE(a_.Enabled());  // Enabled reads what was set, ticking or not
  // Given a handler, the silent timer ticks from that moment.
  int silent_ticks = 0;
  silent.SetOnTimer([&] { ++silent_ticks; });
  RunUntil(1035);
  EXPECT_EQ(silent_ticks, 3);
}

TEST_F(TimerFacilityTest, LateDeliveryDropsMissedTicksInsteadOfPilingUp) {
  c_.SetEnabled(true);
  // The loop wakes up 35 ms late: one tick waits, the others are lost.
  clock_.Set(milliseconds(45));
  int delivered = 0;
  while (facility_.DeliverNext(milliseconds(45)))
    ++delivered;
  EXPECT_EQ(delivered, 1);
  // The period stays on its own 10 ms grid.
  EXPECT_EQ(*facility_.NextDue(), milliseconds(50));
}

TEST_F(TimerFacilityTest, SameInstantTicksComeInTimerOrder) {
  a_.SetInterval(30);
  for (Timer* t : {&c_, &b_, &a_})
    t->SetEnabled(true);
  RunUntil(30);
  ASSERT_GE(log_.size(), 3U);
  const std::vector<Tick> last(log_.end() - 3, log_.end());
  EXPECT_EQ(last, (std::vector<Tick>{{"A", 30}, {"B", 30}, {"C", 30}}));
}

TEST_F(TimerFacilityTest, HandlerThatSwitchesItselfOffFinishesAndIsNotCalledAgain) {
  int after_switch_off = 0;
  extra_ = [&](Timer& t) {
    if (&t != &b_) return;
    b_.SetEnabled(false);
    ++after_switch_off;  // the rest of the handler still runs
    c_.SetEnabled(true);
  };
  b_.SetEnabled(true);
  RunUntil(200);
  EXPECT_EQ(TicksOf("B"), (std::vector<int64_t>{30}));
  EXPECT_EQ(after_switch_off, 1);
  EXPECT_EQ(TicksOf("C").front(), 40);
}

TEST_F(TimerFacilityTest, SwitchingOffCancelsATickThatIsAlreadyDue) {
  a_.SetInterval(10);
  a_.SetEnabled(true);
  c_.SetEnabled(true);
  extra_ = [&](Timer& t) {
    if (&t == &a_) c_.SetEnabled(false);  // C is due at the same instant, after A
  };
  RunUntil(10);
  EXPECT_EQ(TicksOf("C"), std::vector<int64_t>{});
}

TEST_F(TimerFacilityTest, ShutdownStopsEveryTimerForGood) {
  c_.SetEnabled(true);
  RunUntil(20);
  facility_.Shutdown();
  c_.SetEnabled(false);
  c_.SetEnabled(true);
  RunUntil(200);
  EXPECT_EQ(TicksOf("C"), (std::vector<int64_t>{10, 20}));
}

TEST_F(TimerFacilityTest, NextDueTimerNamesTheTickThatDeliveryTakes) {
  a_.SetEnabled(true);
  c_.SetEnabled(true);
  EXPECT_EQ(facility_.NextDueTimer(milliseconds(9)), nullptr);
  EXPECT_EQ(facility_.NextDueTimer(milliseconds(10)), &c_);
  RunUntil(90);
  // A and C are both due at 100: the first created comes first.
  EXPECT_EQ(facility_.NextDueTimer(milliseconds(100)), &a_);
}

TEST_F(TimerFacilityTest, DestroyedTimerLeavesTheScheduleOfTheOthers) {
  c_.SetEnabled(true);
  {
    Timer short_lived(facility_, "D", 5, false);
    short_lived.SetOnTimer([this] { log_.push_back({"D", Now()}); });
    short_lived.SetEnabled(true);
    RunUntil(5);
  }
  EXPECT_EQ(facility_.NextDue(), std::optional<TimePoint>(milliseconds(10)));
  RunUntil(30);
  EXPECT_EQ(TicksOf("D"), std::vector<int64_t>{5});
  EXPECT_EQ(TicksOf("C"), (std::vector<int64_t>{10, 20, 30}));
}

}  // namespace
}  // namespace quadrop
