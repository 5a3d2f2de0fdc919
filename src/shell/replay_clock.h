#pragma once

#include <optional>

#include "core/clock.h"

namespace quadrop {

// The speeds a replay is watched at, in quarters of real time: ¼×, ½×, 1×, 2×, 4× and 8×. Whole
// quarters keep the replay's time a whole number of nanoseconds, so that 1× is the real clock's
// own time to the nanosecond.
inline constexpr int kReplaySpeedsInQuarters[] = {1, 2, 4, 8, 16, 32};
inline constexpr int kNormalSpeedInQuarters = 4;

// The time of a recording being watched, read off a real clock: from the moment it was last set
// it runs at the chosen speed, or stands still while paused. It starts at 0, playing at 1×.
class ReplayClock final : public Clock {
 public:
  explicit ReplayClock(const Clock& real) : real_(real), real_base_(real.Now()) {}

  TimePoint Now() const override;
  // The replay's time is `at` from now on.
  void Set(TimePoint at);
  void SetPlaying(bool playing);
  // One of kReplaySpeedsInQuarters; any other speed is taken as the nearest slower one.
  void SetSpeed(int quarters);

  bool Playing() const { return playing_; }
  int SpeedInQuarters() const { return quarters_; }
  // The real clock's moment at which the replay's time comes to `at`: now, when it has already
  // come; none while paused, when it never comes.
  std::optional<TimePoint> RealMomentOf(TimePoint at) const;

 private:
  const Clock& real_;
  TimePoint real_base_;  // the real clock's moment the replay's time was last set
  TimePoint at_base_{};  // the replay's time then
  int quarters_ = kNormalSpeedInQuarters;
  bool playing_ = true;
};

}  // namespace quadrop
