/*
 * Counts durations into fixed buckets and answers quantiles by walking their running total, so the
 * values themselves are neither kept nor sorted.
 */
#include "shell/duration_histogram.h"

#include <algorithm>

namespace quadrop {

DurationHistogram::DurationHistogram() : buckets_(static_cast<size_t>(kLimit / kBucket), 0) {}

void DurationHistogram::Add(TimePoint duration) {
  duration = std::max(duration, TimePoint::zero());
  max_ = count_ == 0 ? duration : std::max(max_, duration);
  ++count_;
  const auto bucket = static_cast<size_t>(duration / kBucket);
  if (bucket < buckets_.size()) {
    ++buckets_[bucket];
  } else {
    ++beyond_limit_;
  }
}

TimePoint DurationHistogram::Quantile(double q) const {
  if (count_ == 0) return TimePoint::zero();
  // The rank of the value asked for, counted from 0, as a sorted list would give it.
  const auto rank =
      static_cast<int64_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
  if (rank == count_ - 1) return max_;
  int64_t below = 0;
  // With three durations in bucket 0 and one in bucket 2, q = 0.5 gives rank 2; the total of 3
  // passes it at bucket 0, hence 5 microseconds.
  for (size_t k = 0; k < buckets_.size(); ++k) {
    below += buckets_[k];
    if (below > rank) return std::min(kBucket * static_cast<int64_t>(k) + kBucket / 2, max_);
  }
  return max_;
}

}  // namespace quadrop
