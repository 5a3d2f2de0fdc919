/*
 * Moves the program's time just before each tick or event is handled.
 */
#include "shell/program_time.h"

#include <algorithm>

namespace quadrop {

using std::chrono::milliseconds;

void ProgramTime::TickComing(const Timer& timer, TimePoint due, TimePoint now) {
  now_ = due;
  in_tick_ = true;
  if (watcher_ != nullptr) watcher_->TickComing(timer, due, now);
}

void ProgramTime::EventComing(TimePoint now, std::optional<TimePoint> next_tick) {
  // Created at 0.4 ms, an event at 12.9 gets 12.4, or 11.4 if a tick is still due at 12.4.
  TimePoint at = created_at_ + std::chrono::floor<milliseconds>(now - created_at_);
  if (next_tick) at = std::min(at, *next_tick - milliseconds(1));
  now_ = std::max(now_, at);
  in_tick_ = false;
}

}  // namespace quadrop
