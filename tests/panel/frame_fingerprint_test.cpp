// When the game window draws: a digest of what it shows tells whether something changed, and the
// frame pacer tells when a frame may start.
#include "platform/sdl/frame_fingerprint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/sdl/frame_pacer.h"

#include "play_layout_fixture.h"

namespace quadrop::testing {
namespace {

using FrameFingerprintTest = PlayLayoutFixture;

TEST_F(FrameFingerprintTest, UnchangedStateGivesTheSameDigest) {
  EXPECT_EQ(ScenesFingerprint(form()), ScenesFingerprint(form()));
  EXPECT_EQ(ControlsFingerprint(form()), ControlsFingerprint(form()));
}

// Whatever a handler changes that the window shows must change a digest, or the window would
// not repaint it.
TEST_F(FrameFingerprintTest, EveryVisibleChangeChangesADigest) {
  struct Case {
    const char* name;
    std::function<void(TForm1&)> change;
  };
  const Case cases[] = {
      {"a block's colour", [](TForm1& f) { f.BoardCubes[3][18]->Material.Diffuse.r += 0.1f; }},
      {"a block shown or hidden", [](TForm1& f) { f.BoardCubes[1][1]->Visible ^= true; }},
      {"a preview block's blending",
       [](TForm1& f) { f.PreviewCubes[2][2]->Material.BlendingMode = BlendingMode::bmAdditive; }},
      {"the well turned", [](TForm1& f) { f.GLDummyCube1.SetRollAngle(10.0f); }},
      {"the preview spun", [](TForm1& f) { f.GLDummyCube3.Turn(10.0f); }},
      {"an overlay's alpha", [](TForm1& f) { f.GLHUDSprite3.Material.Diffuse.a = 0.5f; }},
      {"the banner shown", [](TForm1& f) { f.GLHUDSprite1.Visible = true; }},
      {"the playfield view resized", [](TForm1& f) { f.GLSceneViewer1.Width = 800; }},
      {"a counter's caption", [](TForm1& f) { f.Label8.Caption = "10"; }},
      {"a label hidden", [](TForm1& f) { f.Label9.Visible = false; }},
      {"a button hidden", [](TForm1& f) { f.Button6.Visible = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t scenes = ScenesFingerprint(form());
    const uint64_t controls = ControlsFingerprint(form());
    c.change(form());
    EXPECT_TRUE(ScenesFingerprint(form()) != scenes || ControlsFingerprint(form()) != controls);
  }
}

TEST_F(FrameFingerprintTest, ThePreviewSpinChangesTheScenesEveryTick) {
  const uint64_t before = ScenesFingerprint(form());
  WaitUntil(kIntroEndMs + 10);
  EXPECT_NE(ScenesFingerprint(form()), before);
}

using FrameFingerprintDuringIntroTest = ProgramFixture;

// Behind the intro the preview spins on unseen: that alone is no reason to repaint.
TEST_F(FrameFingerprintDuringIntroTest, HiddenPreviewSpinningChangesNothing) {
  WaitUntil(1500);  // the author credit stands still
  const uint64_t before = ScenesFingerprint(form());
  const glm::vec3 facing = form().GLDummyCube3.Direction();
  WaitUntil(1510);
  ASSERT_NE(form().GLDummyCube3.Direction(), facing) << "the preview spins";
  EXPECT_EQ(ScenesFingerprint(form()), before);
}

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
