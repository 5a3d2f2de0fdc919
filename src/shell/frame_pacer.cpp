#include "shell/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace quadrop {
namespace {

using std::chrono::microseconds;

// A frame's cost grows with the pixels it draws, on top of a part that does not (planning,
// presenting): that part weighs as much as this many pixels.
constexpr double kFixedPartInPixels = 20000.0;
// Before enough frames have been measured.
constexpr TimePoint kFirstGuess = microseconds(3000);
constexpr size_t kSamplesToTrust = 4;
// Kept free between a frame's expected end and the next tick, for the wake-up and the clock.
constexpr TimePoint kMargin = microseconds(300);

}  // namespace

FramePacer::FramePacer(TimePoint refresh_period) : period_(refresh_period) {}

TimePoint FramePacer::Expected(int64_t pixels) const {
  const size_t known = std::min(count_, kSamples);
  if (known < kSamplesToTrust) return kFirstGuess;
  // Each recent frame, scaled to this size; the third quartile, so that a frame the system
  // happened to interrupt does not count for long.
  std::vector<double> scaled;
  scaled.reserve(known);
  for (size_t k = 0; k < known; ++k) {
    const Sample& s = samples_[k];
    scaled.push_back(static_cast<double>(s.cost.count()) *
                     (static_cast<double>(pixels) + kFixedPartInPixels) /
                     (static_cast<double>(s.pixels) + kFixedPartInPixels));
  }
  const auto quartile = scaled.begin() + static_cast<ptrdiff_t>(known * 3 / 4);
  std::nth_element(scaled.begin(), quartile, scaled.end());
  return TimePoint(static_cast<TimePoint::rep>(*quartile));
}

bool FramePacer::MayStart(TimePoint now, std::optional<TimePoint> next_tick, int64_t pixels,
                          bool just_ticked) {
  if (now < next_frame_at_) return false;
  if (!next_tick || FitsBefore(now, *next_tick, pixels)) return true;
  if (!waiting_since_) waiting_since_ = now;
  return just_ticked && now >= *waiting_since_ + 2 * period_;
}

bool FramePacer::FitsBefore(TimePoint start, TimePoint tick, int64_t pixels) const {
  return start + Expected(pixels) + kMargin <= tick;
}

void FramePacer::Drawn(TimePoint start, TimePoint cost, int64_t pixels) {
  samples_[count_ % kSamples] = {pixels, cost};
  ++count_;
  next_frame_at_ = start + period_;
  waiting_since_.reset();
}

}  // namespace quadrop
