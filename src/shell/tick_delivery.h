#pragma once

#include <cstdint>
#include <optional>

#include "core/clock.h"
#include "game/program.h"
#include "shell/run_statistics.h"

namespace quadrop {

// Told about each tick just before it is delivered: which timer, when it fell due, and the
// moment it is delivered at.
class TickListener {
 public:
  virtual void TickComing(const Timer& timer, TimePoint due, TimePoint now) = 0;

 protected:
  ~TickListener() = default;
};

// Delivers a program's due ticks in real time, one at a time, each by the timer facility's own
// rule, and tells the run statistics (when kept) how late each came and when the intro ended.
class TickDelivery {
 public:
  // `statistics` and `listener` may be null.
  TickDelivery(Program& program, RunStatistics* statistics, TickListener* listener = nullptr);

  // Delivers every tick due at the clock's present moment; returns how many it delivered.
  int DeliverDue(const Clock& clock);

 private:
  // Notes the end of the intro: the first time its timer is off after a tick.
  void WatchIntro(const Timer& ticked, TimePoint now);

  Program& program_;
  RunStatistics* statistics_;
  TickListener* listener_;
  std::optional<TimePoint> intro_started_at_;
  int32_t intro_ticks_ = 0;
};

}  // namespace quadrop
