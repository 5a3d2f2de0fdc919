#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/clock.h"

namespace quadrop {

// When the game window may draw a frame. At most one frame per display refresh; and since a frame
// holds up every timer tick that falls due while it is drawn, a frame starts only when it can be
// done before the next tick, judged by what recent frames of its size cost. A frame that has
// waited two refresh periods for such a gap starts anyway, right after a tick.
class FramePacer {
 public:
  explicit FramePacer(TimePoint refresh_period);

  // The earliest moment the next frame may start.
  TimePoint NextFrameAt() const { return next_frame_at_; }
  // Whether a frame that draws `pixels` pixels may start at `now`, the next tick being due at
  // `next_tick`; `just_ticked` tells that a tick has been delivered since the last look. A frame
  // turned down for want of a gap counts as waiting from then on, until one is drawn.
  bool MayStart(TimePoint now, std::optional<TimePoint> next_tick, int64_t pixels,
                bool just_ticked);
  // Whether a frame of `pixels` pixels started at `start` is expected to be done, with a little
  // to spare, before a tick due at `tick`.
  bool FitsBefore(TimePoint start, TimePoint tick, int64_t pixels) const;
  // What a frame of `pixels` pixels is expected to cost, on the high side.
  TimePoint Expected(int64_t pixels) const;
  // A frame of `pixels` pixels started at `start` and took `cost`.
  void Drawn(TimePoint start, TimePoint cost, int64_t pixels);

 private:
  static constexpr size_t kSamples = 32;
  struct Sample {
    int64_t pixels = 0;
    TimePoint cost{0};
  };

  TimePoint period_;
  TimePoint next_frame_at_{0};
  std::optional<TimePoint> waiting_since_;
  std::array<Sample, kSamples> samples_{};
  size_t count_ = 0;
};

}  // namespace quadrop
