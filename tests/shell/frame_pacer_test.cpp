// When the game window may start a frame: between ticks, at most once per refresh, and never
// stopped for good by ticks that leave no gap.
#include "shell/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace quadrop::testing {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr TimePoint kRefresh = microseconds(16667);
constexpr int64_t kPreviewPixels = 169 * 169;
constexpr int64_t kWellPixels = 600 * 600;

// A pacer that has seen a few frames of each size: small ones of 0.5 ms, whole wells of 4 ms.
FramePacer SeasonedPacer() {
  FramePacer pacer(kRefresh);
  for (int k = 0; k < 8; ++k) {
    pacer.Drawn(milliseconds(0), microseconds(500), kPreviewPixels);
    pacer.Drawn(milliseconds(0), milliseconds(4), kWellPixels);
  }
  return pacer;
}

TEST(FramePacerTest, AFrameStartsOnlyWhenItIsDoneBeforeTheNextTick) {
  struct Case {
    const char* name;
    int64_t pixels;
    TimePoint next_tick;  // after now
    bool starts;
  };
  const Case cases[] = {
      {"a preview frame with a tick 5 ms away", kPreviewPixels, milliseconds(5), true},
      {"a preview frame with a tick 0.6 ms away", kPreviewPixels, microseconds(600), false},
      {"a whole well with a tick 9 ms away", kWellPixels, milliseconds(9), true},
      {"a whole well with a tick 3 ms away", kWellPixels, milliseconds(3), false},
  };
  const TimePoint now = milliseconds(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SeasonedPacer().MayStart(now, now + c.next_tick, c.pixels, true), c.starts);
  }
  EXPECT_TRUE(SeasonedPacer().MayStart(now, std::nullopt, kWellPixels, false))
      << "no tick to wait for";
}

TEST(FramePacerTest, FramesComeAtMostOncePerRefresh) {
  FramePacer pacer = SeasonedPacer();
  pacer.Drawn(milliseconds(100), microseconds(500), kPreviewPixels);
  EXPECT_FALSE(pacer.MayStart(milliseconds(110), std::nullopt, kPreviewPixels, true));
  EXPECT_EQ(pacer.NextFrameAt(), milliseconds(100) + kRefresh);
  EXPECT_TRUE(pacer.MayStart(pacer.NextFrameAt(), std::nullopt, kPreviewPixels, true));
}

// Ticks so close together that no frame fits between them must not stop the picture for good.
TEST(FramePacerTest, AFrameThatFindsNoGapStartsAfterATickOnceItIsLate) {
  FramePacer pacer = SeasonedPacer();
  const TimePoint wanted = milliseconds(1000);
  const auto next_tick = [](TimePoint now) { return now + milliseconds(2); };
  EXPECT_FALSE(pacer.MayStart(wanted, next_tick(wanted), kWellPixels, true));
  const TimePoint soon = wanted + kRefresh;
  EXPECT_FALSE(pacer.MayStart(soon, next_tick(soon), kWellPixels, true)) << "still waits";
  const TimePoint late = wanted + 2 * kRefresh;
  EXPECT_FALSE(pacer.MayStart(late, next_tick(late), kWellPixels, false))
      << "not in the middle of a gap";
  EXPECT_TRUE(pacer.MayStart(late, next_tick(late), kWellPixels, true)) << "right after a tick";
}

TEST(FramePacerTest, ExpectedCostFollowsWhatFramesOfThatSizeCost) {
  FramePacer pacer(kRefresh);
  for (int k = 0; k < 32; ++k)
    pacer.Drawn(milliseconds(0), milliseconds(1), kPreviewPixels);
  const TimePoint small = pacer.Expected(kPreviewPixels);
  EXPECT_GE(small, microseconds(900));
  EXPECT_LE(small, microseconds(1100));
  EXPECT_GT(pacer.Expected(kWellPixels), 4 * small) << "more pixels cost more";
  // The machine got slower: a whole run of slow frames moves the expectation up.
  for (int k = 0; k < 32; ++k)
    pacer.Drawn(milliseconds(0), milliseconds(3), kPreviewPixels);
  EXPECT_GE(pacer.Expected(kPreviewPixels), microseconds(2900));
}

}  // namespace
}  // namespace quadrop::testing
