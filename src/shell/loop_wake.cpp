#include "shell/loop_wake.h"

#include <algorithm>

namespace quadrop {

TimePoint NextWake(const Program& program, const FramePresenter* presenter, TimePoint now) {
  TimePoint wake = now + kIdleWake;
  const std::optional<TimePoint> due = program.NextTickDue();
  if (due) wake = std::min(wake, *due);
  if (presenter != nullptr) {
    if (const std::optional<TimePoint> frame = presenter->NextFrameAt(due))
      wake = std::min(wake, *frame);
  }
  return wake;
}

}  // namespace quadrop
