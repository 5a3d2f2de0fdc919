#pragma once

#include <emscripten/emscripten.h>

#include <chrono>

#include "core/clock.h"

namespace quadrop {

// The real clock in the browser: the page's own performance.now(), counted from the moment the
// clock was made, so that a moment of the game can be handed back to the page's timers.
class PageClock final : public Clock {
 public:
  PageClock() : start_ms_(emscripten_get_now()) {}

  TimePoint Now() const override { return FromPageMs(emscripten_get_now()); }
  // A moment of the game on the page's performance.now() clock, and back.
  double ToPageMs(TimePoint t) const {
    return start_ms_ + std::chrono::duration<double, std::milli>(t).count();
  }
  TimePoint FromPageMs(double ms) const {
    return std::chrono::duration_cast<TimePoint>(
        std::chrono::duration<double, std::milli>(ms - start_ms_));
  }

 private:
  double start_ms_;
};

}  // namespace quadrop
