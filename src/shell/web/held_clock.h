#pragma once

#include <optional>

#include "core/clock.h"
#include "shell/web/page_clock.h"

namespace quadrop {

// The game's clock in the page: it stands at its first moment until Start(), then runs with the
// page's clock. The page starts it once the game's first frame is on the canvas, so that what the
// browser still prepares for a first frame holds up no tick of the intro.
class HeldClock final : public Clock {
 public:
  // `page` must outlive the clock.
  explicit HeldClock(const PageClock& page) : page_(page) {}

  TimePoint Now() const override { return start_ ? page_.Now() - *start_ : TimePoint{0}; }
  // From now on the clock runs; a second call changes nothing.
  void Start() {
    if (!start_) start_ = page_.Now();
  }
  bool Started() const { return start_.has_value(); }
  // A moment of this clock on the page's performance.now() clock (while it stands: as if it
  // started now).
  double ToPageMs(TimePoint t) const { return page_.ToPageMs(start_.value_or(page_.Now()) + t); }

 private:
  const PageClock& page_;
  std::optional<TimePoint> start_;
};

}  // namespace quadrop
