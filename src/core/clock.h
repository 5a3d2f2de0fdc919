#pragma once

#include <chrono>

namespace quadrop {

// Time as seen by the timer facility: a duration since an arbitrary start.
using TimePoint = std::chrono::nanoseconds;

// The one door through which time enters the game.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

// A clock that moves only when told to: tests and the simulator run on it.
class VirtualClock final : public Clock {
 public:
  TimePoint Now() const override { return now_; }
  void Set(TimePoint t) { now_ = t; }

 private:
  TimePoint now_{0};
};

}  // namespace quadrop
