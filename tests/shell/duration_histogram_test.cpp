#include "shell/duration_histogram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "counting_allocator.h"

namespace quadrop {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(DurationHistogramTest, EmptyGivesZero) {
  const DurationHistogram h;
  EXPECT_EQ(h.Count(), 0);
  EXPECT_EQ(h.Quantile(0.5), TimePoint::zero());
}

TEST(DurationHistogramTest, QuantilesComeOutWithinABucketOfTheSortedList) {
  DurationHistogram h;
  // 1 ms to 100 ms in whole milliseconds, added out of order.
  for (int k = 100; k >= 1; --k)
    h.Add(milliseconds(k));
  EXPECT_EQ(h.Count(), 100);
  struct Case {
    double q;
    TimePoint sorted;  // what a sorted list of the values gives at rank q * (n - 1), rounded
  };
  for (const Case& c : {Case{0.0, milliseconds(1)}, Case{0.5, milliseconds(51)},
                        Case{0.99, milliseconds(99)}, Case{1.0, milliseconds(100)}}) {
    const TimePoint got = h.Quantile(c.q);
    EXPECT_LE(got - c.sorted, DurationHistogram::kBucket) << "q=" << c.q;
    EXPECT_GE(got - c.sorted, TimePoint::zero()) << "q=" << c.q;
  }
}

TEST(DurationHistogramTest, ExtremesAreKeptExactly) {
  DurationHistogram h;
  h.Add(microseconds(-30));  // a tick taken a hair early counts as on time
  h.Add(microseconds(250));
  h.Add(milliseconds(1234));  // far beyond the buckets
  EXPECT_EQ(h.Quantile(0.0), DurationHistogram::kBucket / 2);
  EXPECT_EQ(h.Max(), milliseconds(1234));
  EXPECT_EQ(h.Quantile(1.0), milliseconds(1234));
  EXPECT_EQ(h.Quantile(0.5), microseconds(255));
}

// The histogram takes its few kilobytes when it is made, and not one byte more however many
// durations it counts.
TEST(DurationHistogramTest, MemoryDoesNotGrowWithTheRun) {
  std::optional<DurationHistogram> h;
  const int64_t made = testing::BytesAllocatedDuring([&] { h.emplace(); });
  EXPECT_LE(made, 64 * 1024);
  const int64_t counting = testing::BytesAllocatedDuring([&] {
    for (int k = 0; k < 1'000'000; ++k)
      h->Add(microseconds(k % 20'000));
    h->Add(milliseconds(5000));
  });
  EXPECT_EQ(counting, 0);
  EXPECT_EQ(h->Count(), 1'000'001);
  EXPECT_LE(h->Quantile(0.5) - milliseconds(10), DurationHistogram::kBucket);
}

}  // namespace
}  // namespace quadrop
