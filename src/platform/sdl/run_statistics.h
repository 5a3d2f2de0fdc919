#pragma once

#include <chrono>
#include <iosfwd>
#include <vector>

#include "platform/clock.h"

namespace quadrop {

// What one run of the game window cost: how late the timer ticks came, how many frames were
// presented, the start-up time, the processor time and the peak memory. Collected only when
// asked for (QUADROP_STATS=1) and reported on standard error at the end.
class RunStatistics {
 public:
  void TickDelivered(TimePoint due, TimePoint delivered) { lateness_.push_back(delivered - due); }
  // A frame presented at `at` after `drawing` spent drawing and presenting it.
  void FramePresented(TimePoint at, TimePoint drawing);
  void Report(std::ostream& out, TimePoint run_time) const;

 private:
  std::vector<TimePoint> lateness_;
  std::vector<TimePoint> drawing_;
  long frames_ = 0;
  TimePoint first_frame_{-1};
};

}  // namespace quadrop
