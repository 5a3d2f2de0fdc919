/*
 * Replay time is a straight line from a pair of moments, real_base_ and at_base_; pausing,
 * resuming or changing speed first moves that pair to the present, so the change itself causes no
 * jump.
 */
#include "shell/replay_clock.h"

namespace quadrop {

TimePoint ReplayClock::Now() const {
  if (!playing_) return at_base_;
  return at_base_ + (real_.Now() - real_base_) * quarters_ / kNormalSpeedInQuarters;
}

void ReplayClock::Set(TimePoint at) {
  at_base_ = at;
  real_base_ = real_.Now();
}

void ReplayClock::SetPlaying(bool playing) {
  Set(Now());
  playing_ = playing;
}

void ReplayClock::SetSpeed(int quarters) {
  int speed = kReplaySpeedsInQuarters[0];
  for (const int known : kReplaySpeedsInQuarters) {
    if (known <= quarters) speed = known;
  }
  // Rebased while quarters_ still holds the old speed; otherwise the time already played would be
  // rescaled.
  Set(Now());
  quarters_ = speed;
}

std::optional<TimePoint> ReplayClock::RealMomentOf(TimePoint at) const {
  const TimePoint now = real_.Now();
  if (at <= Now()) return now;
  if (!playing_) return std::nullopt;
  // Rounded up, so that the replay's time has come at the moment named.
  const TimePoint ahead = at - at_base_;
  // At 8×, 3 ns ahead gives (12 + 31) / 32 = 1 ns.
  const TimePoint real_ahead =
      (ahead * kNormalSpeedInQuarters + TimePoint(quarters_ - 1)) / quarters_;
  return real_base_ + real_ahead;
}

}  // namespace quadrop
