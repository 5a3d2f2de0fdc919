#pragma once

#include <cstdint>
#include <vector>

#include "core/clock.h"

namespace quadrop {

// Durations counted in buckets of 10 microseconds up to a limit, in a fixed amount of memory
// however long the run: a page that plays for days keeps its figures in the same few kilobytes.
// Quantiles come out to within a bucket; the largest duration is kept exactly.
class DurationHistogram {
 public:
  static constexpr TimePoint kBucket = std::chrono::microseconds(10);
  static constexpr TimePoint kLimit = std::chrono::milliseconds(100);

  DurationHistogram();

  void Add(TimePoint duration);
  int64_t Count() const { return count_; }
  // The duration below which the fraction `q` (0..1) of those added lie, as the middle of its
  // bucket (the largest exactly); 0 when nothing was added. Durations below zero count as zero,
  // beyond the limit as the largest.
  TimePoint Quantile(double q) const;
  TimePoint Max() const { return max_; }

 private:
  std::vector<uint32_t> buckets_;
  int64_t count_ = 0;
  int64_t beyond_limit_ = 0;
  TimePoint max_{0};
};

}  // namespace quadrop
