#pragma once

#include <chrono>

#include "core/clock.h"

namespace quadrop {

// The real clock: time since the game started, from the monotonic system clock.
class SteadyClock final : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}

  TimePoint Now() const override { return std::chrono::steady_clock::now() - start_; }
  std::chrono::steady_clock::time_point ToSystem(TimePoint t) const {
    return start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(t);
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace quadrop
