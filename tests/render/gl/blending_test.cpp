// What each blending mode does to the pixels beneath, the alpha clamp and the alpha-0 discard,
// depth ties and back faces.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <utility>

#include "lab_scene.h"

namespace quadrop::testing {
namespace {

constexpr glm::vec3 kBackdrop{0.5f, 0.25f, 0.75f};
constexpr glm::vec3 kGlass{0.2f, 0.6f, 0.1f};

struct BlendCase {
  const char* name;
  BlendingMode mode;
  float alpha;
  glm::vec3 expected;
};

const BlendCase kBlendCases[] = {
    {"opaque ignores alpha", BlendingMode::bmOpaque, 0.3f, kGlass},
    {"opaque ignores a zero alpha", BlendingMode::bmOpaque, 0.0f, kGlass},
    {"transparency at 1 covers", BlendingMode::bmTransparency, 1.0f, kGlass},
    {"transparency flashed to 1000 covers", BlendingMode::bmTransparency, 1000.0f, kGlass},
    {"transparency at 0.5 mixes", BlendingMode::bmTransparency, 0.5f,
     0.5f * kGlass + 0.5f * kBackdrop},
    {"transparency at 0 is gone", BlendingMode::bmTransparency, 0.0f, kBackdrop},
    {"transparency faded below 0 is gone", BlendingMode::bmTransparency, -0.1f, kBackdrop},
    {"additive at 1 adds", BlendingMode::bmAdditive, 1.0f, kGlass + kBackdrop},
    {"additive at 0.5 adds half", BlendingMode::bmAdditive, 0.5f, 0.5f * kGlass + kBackdrop},
    {"additive above 1 adds once", BlendingMode::bmAdditive, 1000.0f, kGlass + kBackdrop},
    {"additive at 0 is gone", BlendingMode::bmAdditive, 0.0f, kBackdrop},
};

TEST(Blending, ModesOverABackdrop) {
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(c.name);
    LabScene lab;
    lab.AddFlatCube("backdrop", {0, 0, -3}, {12, 12, 1}, kBackdrop);
    lab.AddFlatCube("glass", {0, 0, 0}, {2, 2, 1}, kGlass, c.mode, c.alpha);
    const RgbaImage image = lab.Draw();
    EXPECT_TRUE(Near(PixelAt(image, 300, 300), ToRgb(c.expected.r, c.expected.g, c.expected.b), 1));
    // Beside the glass the backdrop is untouched.
    EXPECT_TRUE(Near(PixelAt(image, 200, 300), ToRgb(kBackdrop.r, kBackdrop.g, kBackdrop.b), 1));
  }
}

TEST(Blending, BlendedCubesOverBlackLookOpaque) {
  // The frame's additive top bar and a flashed block look like opaque ones over the background.
  for (const BlendingMode mode : {BlendingMode::bmAdditive, BlendingMode::bmTransparency}) {
    LabScene lab;
    lab.AddFlatCube("glass", {0, 0, 0}, {2, 2, 1}, kGlass, mode, 1.0f);
    EXPECT_TRUE(Near(PixelAt(lab.Draw(), 300, 300), ToRgb(kGlass.r, kGlass.g, kGlass.b), 1));
  }
}

TEST(Blending, BlendedCubesAreDrawnBackToFront) {
  // Listed nearest first; drawn farthest first the near one ends on top.
  LabScene lab;
  lab.AddFlatCube("near", {0, 0, 1}, {2, 2, 0.5f}, {1, 0, 0}, BlendingMode::bmTransparency, 0.5f);
  lab.AddFlatCube("far", {0, 0, -1}, {2, 2, 0.5f}, {0, 0, 1}, BlendingMode::bmTransparency, 0.5f);
  EXPECT_TRUE(Near(PixelAt(lab.Draw(), 300, 300), ToRgb(0.5f, 0.0f, 0.25f), 1));
}

TEST(Blending, FadedOutCubeLeavesNoDepthBehind) {
  // The faded cube's centre is farther, so it is drawn first, but its front face is nearer than
  // the small cube: were its invisible fragments kept, they would hide the small one.
  for (const float alpha : {0.0f, -0.1f}) {
    SCOPED_TRACE(alpha);
    LabScene lab;
    lab.AddFlatCube("faded", {0, 0, -1}, {4, 4, 6}, {1, 1, 1}, BlendingMode::bmTransparency, alpha);
    lab.AddFlatCube("small", {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, BlendingMode::bmTransparency, 1.0f);
    EXPECT_EQ(PixelAt(lab.Draw(), 300, 300), (Rgb{0, 255, 0}));
  }
}

TEST(Blending, EqualDepthLosesToWhatIsAlreadyThere) {
  LabScene lab;
  lab.AddFlatCube("first", {0, 0, 0}, {2, 2, 1}, {1, 0, 0});
  lab.AddFlatCube("second", {0, 0, 0}, {2, 2, 1}, {0, 1, 0});
  EXPECT_EQ(PixelAt(lab.Draw(), 300, 300), (Rgb{255, 0, 0}));
}

TEST(Blending, NearerOpaqueCubeHidesFartherOneDrawnLater) {
  LabScene lab;
  lab.AddFlatCube("near", {0, 0, 2}, {2, 2, 1}, {1, 0, 0});
  lab.AddFlatCube("far", {0, 0, 0}, {4, 4, 1}, {0, 1, 0});
  const RgbaImage image = lab.Draw();
  EXPECT_EQ(PixelAt(image, 300, 300), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAt(image, 300, 250), (Rgb{0, 255, 0}));
}

TEST(Blending, OnlyFrontFacesAreDrawn) {
  // From inside a box every face turns its back to the camera.
  LabScene lab;
  lab.AddFlatCube("room", {0, 0, 13}, {4, 4, 4}, {1, 1, 1});
  EXPECT_TRUE(IsBlack(PixelAt(lab.Draw(), 300, 300)));
}

TEST(Blending, ViewClearsToItsBackgroundAndStaysInItsRectangle) {
  Offscreen().Context().MakeCurrent();
  glViewport(0, 0, 800, 600);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  LabScene lab;
  lab.viewer.Left = 616;
  lab.viewer.Top = 104;
  lab.viewer.Width = 169;
  lab.viewer.Height = 169;
  lab.viewer.Background = clNavy;
  lab.camera.SceneScale = 1.0f;
  lab.AddFlatCube("block", {0, 0, 0}, {1, 1, 1}, {1, 0, 0});
  const RgbaImage image = lab.Draw();

  const Rgb green{0, 255, 0};
  const Rgb navy{0, 0, 128};
  const Rgb red{255, 0, 0};
  EXPECT_EQ(PixelAt(image, 700, 188), red);
  EXPECT_EQ(PixelAt(image, 617, 105), navy);
  EXPECT_EQ(PixelAt(image, 784, 272), navy);
  for (const auto& [x, y] :
       {std::pair{615, 188}, std::pair{785, 188}, std::pair{700, 103}, std::pair{700, 273}}) {
    EXPECT_EQ(PixelAt(image, x, y), green) << x << ", " << y;
  }
}

}  // namespace
}  // namespace quadrop::testing
