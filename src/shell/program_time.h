#pragma once

#include <optional>

#include "core/clock.h"
#include "shell/tick_delivery.h"

namespace quadrop {

// The time a program lives by in the game window. It stands at the real clock's moment of the
// program's creation while the program is created, at each tick's due instant while the tick is
// delivered, and at the whole millisecond an event came in while the event is passed on. So the
// timers run on a grid of whole milliseconds from the program's creation, however late the
// machine wakes, and a session runs exactly as the simulator would run it with the same inputs at
// the same milliseconds.
class ProgramTime final : public Clock, public TickListener {
 public:
  // `created_at` is the real clock's reading as the program is created.
  explicit ProgramTime(TimePoint created_at) : now_(created_at), created_at_(created_at) {}

  TimePoint Now() const override { return now_; }
  TimePoint CreatedAt() const { return created_at_; }
  // Whether a tick is being delivered (rather than an event passed on).
  bool InTick() const { return in_tick_; }

  // Also told about each tick, after the time has moved to it.
  void SetTickWatcher(TickListener* watcher) { watcher_ = watcher; }

  void TickComing(const Timer& timer, TimePoint due, TimePoint now) override;
  // An event comes at the real moment `now`: the program's time moves to the whole millisecond
  // it came in, though never back, nor up to the next tick still to be delivered (`next_tick`):
  // the event comes before that tick.
  void EventComing(TimePoint now, std::optional<TimePoint> next_tick);

 private:
  TimePoint now_;
  TimePoint created_at_;
  bool in_tick_ = false;
  TickListener* watcher_ = nullptr;
};

}  // namespace quadrop
