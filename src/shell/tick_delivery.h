#pragma once

#include <cstdint>
#include <optional>

#include "core/clock.h"
#include "game/program.h"
#include "shell/run_statistics.h"

namespace quadrop {

// Delivers a program's due ticks in real time, one at a time, each by the timer facility's own
// rule, and tells the run statistics (when kept) how late each came and when the intro ended.
class TickDelivery {
 public:
  TickDelivery(Program& program, RunStatistics* statistics);

  // Delivers every tick due at the clock's present moment; returns how many it delivered.
  int DeliverDue(const Clock& clock);

 private:
  // Notes the end of the intro: the first time its timer is off after a tick.
  void WatchIntro(const Timer& ticked, TimePoint now);

  Program& program_;
  RunStatistics* statistics_;
  std::optional<TimePoint> intro_started_at_;
  int32_t intro_ticks_ = 0;
};

}  // namespace quadrop
