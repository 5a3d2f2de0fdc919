// When the game window draws: a digest of what it shows tells whether something changed.
#include "shell/frame_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play_layout_fixture.h"

namespace quadrop::testing {
namespace {

using FrameFingerprintTest = PlayLayoutFixture;

// A program of its own, run on its virtual clock to `ms`.
struct ProgramAt {
  explicit ProgramAt(int64_t ms) {
    AdvanceVirtualTime(program, machine.Clock, std::chrono::milliseconds(ms));
  }
  TForm1& form() { return program.Form1; }
  SimMachine machine;
  Platform platform = machine.AsPlatform();
  Program program{platform};
};

// A digest follows what is shown and nothing else: a change gives another digest, and undoing
// it gives the first one back.
TEST_F(FrameFingerprintTest, SameStateGivesTheSameDigestAndAnotherStateAnother) {
  const uint64_t scenes = ScenesFingerprint(form());
  const uint64_t controls = ControlsFingerprint(form());
  const bool shown = form().BoardCubes[3][18]->Visible;
  const std::string caption = form().PointsCounter().Caption;
  form().BoardCubes[3][18]->Visible = !shown;
  form().PointsCounter().Caption = caption + "0";
  EXPECT_NE(ScenesFingerprint(form()), scenes);
  EXPECT_NE(ControlsFingerprint(form()), controls);
  form().BoardCubes[3][18]->Visible = shown;
  form().PointsCounter().Caption = caption;
  EXPECT_EQ(ScenesFingerprint(form()), scenes);
  EXPECT_EQ(ControlsFingerprint(form()), controls);
}

// Whatever a handler changes that the window shows must change its digest, or the window would
// not repaint it: the scenes' for the views and what they show, the controls' for the panel.
TEST_F(FrameFingerprintTest, EveryVisibleChangeChangesItsDigest) {
  enum class Digest { Scenes, Controls };
  struct Case {
    const char* name;
    Digest digest;
    std::function<void(TForm1&)> change;
  };
  const Case cases[] = {
      {"a block's colour", Digest::Scenes,
       [](TForm1& f) { f.BoardCubes[3][18]->Material.Diffuse.r += 0.1f; }},
      {"a block shown or hidden", Digest::Scenes,
       [](TForm1& f) { f.BoardCubes[1][1]->Visible ^= true; }},
      {"a preview block's blending", Digest::Scenes,
       [](TForm1& f) { f.PreviewCubes[2][2]->Material.BlendingMode = BlendingMode::bmAdditive; }},
      {"the well turned", Digest::Scenes, [](TForm1& f) { f.WellRoll().SetRollAngle(10.0f); }},
      {"the preview spun", Digest::Scenes, [](TForm1& f) { f.PreviewSpin().Turn(10.0f); }},
      {"an overlay's alpha", Digest::Scenes,
       [](TForm1& f) { f.GLHUDSprite3.Material.Diffuse.a = 0.5f; }},
      {"the banner shown", Digest::Scenes, [](TForm1& f) { f.GLHUDSprite1.Visible = true; }},
      {"the playfield view resized", Digest::Scenes,
       [](TForm1& f) { f.GLSceneViewer1.Width = 800; }},
      {"a counter's caption", Digest::Controls,
       [](TForm1& f) { f.PointsCounter().Caption = "10"; }},
      {"a label hidden", Digest::Controls, [](TForm1& f) { f.WebLink().Visible = false; }},
      {"a button hidden", Digest::Controls, [](TForm1& f) { f.Button6.Visible = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramAt fresh(kIntroEndMs);
    const auto digest = c.digest == Digest::Scenes ? ScenesFingerprint : ControlsFingerprint;
    const uint64_t before = digest(fresh.form());
    c.change(fresh.form());
    EXPECT_NE(digest(fresh.form()), before);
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
  const glm::vec3 facing = form().PreviewSpin().Direction();
  WaitUntil(1510);
  ASSERT_NE(form().PreviewSpin().Direction(), facing) << "the preview spins";
  EXPECT_EQ(ScenesFingerprint(form()), before);
}

}  // namespace
}  // namespace quadrop::testing
