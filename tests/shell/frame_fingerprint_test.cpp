// When the game window draws: a digest of what it shows tells whether something changed.
#include "shell/frame_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>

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

}  // namespace
}  // namespace quadrop::testing
