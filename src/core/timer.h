#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"

namespace quadrop {

class TimerFacility;

// A periodic timer of the main window. Setting a property to the value it already has does
// nothing; a real change cancels the current period and, if the timer can tick, starts a new one
// at that moment.
class Timer {
 public:
  Timer(TimerFacility& facility, std::string name, uint32_t interval, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t interval);
  void SetOnTimer(std::function<void()> handler);

  const std::string& Name() const { return name_; }
  // When the next tick falls due; empty while the timer cannot tick.
  std::optional<TimePoint> Due() const { return due_; }

 private:
  friend class TimerFacility;
  void Restart();

  TimerFacility& facility_;
  std::string name_;
  uint32_t interval_;
  bool enabled_;
  std::function<void()> on_timer_;
  std::optional<TimePoint> due_;
};

// Owns the schedule of every timer and delivers their ticks one at a time. It never calls a
// handler by itself: the event loop (real or virtual) asks it to deliver what is due.
class TimerFacility {
 public:
  explicit TimerFacility(const Clock& clock) : clock_(clock) {}

  TimePoint Now() const { return clock_.Now(); }

  // The earliest moment at which some timer's tick falls due.
  std::optional<TimePoint> NextDue() const;

  // Delivers the one tick that is due first at or before `now` (ties in timer order) and
  // returns true; returns false when nothing is due. Ticks that were missed while the caller
  // was late are dropped, never delivered in a row.
  bool DeliverNext(TimePoint now);

  // The timer whose tick DeliverNext(now) delivers: the earliest due at or before `now`, the
  // first created among equals; null when none is due.
  Timer* NextDueTimer(TimePoint now) const;

  // Stops every timer for good: no handler is called after this.
  void Shutdown();

 private:
  friend class Timer;
  void Register(Timer& timer);
  void Unregister(const Timer& timer);

  const Clock& clock_;
  std::vector<Timer*> timers_;
  bool shut_down_ = false;
};

}  // namespace quadrop
