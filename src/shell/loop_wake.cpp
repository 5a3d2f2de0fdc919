/*
 * Takes the earliest of the idle limit, the tick and the frame. An overdue tick is returned
 * unchanged, so the wake can lie before `now`.
 */
#include "shell/loop_wake.h"

#include <algorithm>

namespace quadrop {

TimePoint NextWake(const Program& program, const FramePresenter* presenter, TimePoint now) {
  return NextWake(program.NextTickDue(), presenter, now);
}

TimePoint NextWake(std::optional<TimePoint> due, const FramePresenter* presenter, TimePoint now) {
  TimePoint wake = now + kIdleWake;
  if (due) wake = std::min(wake, *due);
  if (presenter != nullptr) {
    if (const std::optional<TimePoint> frame = presenter->NextFrameAt(due))
      wake = std::min(wake, *frame);
  }
  return wake;
}

}  // namespace quadrop
