// The whole client area: black, the side panel's picture under the views, the two views in their
// rectangles and the close question's picture over everything.
#include <gtest/gtest.h>

#include <utility>

#include "render_fixture.h"

namespace quadrop::testing {
namespace {

RgbaImage Filled(Rgb colour, int alpha) {
  RgbaImage image(800, 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(colour.r);
      p[1] = static_cast<uint8_t>(colour.g);
      p[2] = static_cast<uint8_t>(colour.b);
      p[3] = static_cast<uint8_t>(alpha);
    }
  }
  return image;
}

void Paint(RgbaImage& image, int left, int top, int width, int height, Rgb colour, int alpha) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(colour.r);
      p[1] = static_cast<uint8_t>(colour.g);
      p[2] = static_cast<uint8_t>(colour.b);
      p[3] = static_cast<uint8_t>(alpha);
    }
  }
}

constexpr Rgb kPanel{200, 100, 50};
constexpr Rgb kQuestion{10, 220, 120};
constexpr Rgb kNavy{0, 0, 128};

using ClientArea = RenderFixture;

TEST_F(ClientArea, PanelLiesUnderTheViewsAndTheQuestionOverThem) {
  EndIntro();
  RgbaImage panel = Filled(kPanel, 255);
  Paint(panel, 620, 400, 100, 50, kPanel, 128);  // a half-transparent patch
  RgbaImage question = Filled(kQuestion, 0);
  Paint(question, 250, 250, 300, 100, kQuestion, 255);

  const RgbaImage image = Offscreen().Draw(form(), &panel, &question);
  EXPECT_EQ(PixelAt(image, 700, 500), kPanel);
  EXPECT_TRUE(Near(PixelAt(image, 650, 420), Rgb{100, 50, 25}, 1));  // over the black clear
  EXPECT_EQ(PixelAt(image, 617, 105), kNavy);                        // the preview's corner
  EXPECT_EQ(PixelAt(image, 0, 0), Rgb{});                            // the playfield's corner
  EXPECT_EQ(PixelAt(image, 300, 300), kQuestion);
  EXPECT_NE(PixelAt(image, 300, 240), kQuestion);
}

TEST_F(ClientArea, HiddenViewLeavesThePanelShowing) {
  EndIntro();
  const RgbaImage panel = Filled(kPanel, 255);
  form().GLSceneViewer2.Visible = false;
  EXPECT_EQ(PixelAt(Offscreen().Draw(form(), &panel, nullptr), 700, 188), kPanel);
  form().GLSceneViewer1.Visible = false;
  EXPECT_EQ(PixelAt(Offscreen().Draw(form(), &panel, nullptr), 300, 300), kPanel);
}

TEST_F(ClientArea, ChangedPicturesAreDrawnAnewAndMissingOnesLeaveBlack) {
  EndIntro();
  RgbaImage panel = Filled(kPanel, 255);
  EXPECT_EQ(PixelAt(Offscreen().Draw(form(), &panel, nullptr), 700, 500), kPanel);
  // The same image object with new pixels, as the panel painter repaints it.
  Paint(panel, 690, 490, 20, 20, kQuestion, 255);
  EXPECT_EQ(PixelAt(Offscreen().Draw(form(), &panel, nullptr), 700, 500), kQuestion);
  EXPECT_EQ(PixelAt(Offscreen().Draw(form(), nullptr, nullptr), 700, 500), Rgb{});
}

// Only the part of a picture that shows is kept on the GPU: once more of it shows, that is drawn
// too, on rows that showed nothing before and beside what showed on the others.
TEST_F(ClientArea, APictureShowingMoreThanBeforeIsDrawnWhereItNowShows) {
  EndIntro();
  RgbaImage question = Filled(kQuestion, 0);
  Paint(question, 250, 250, 100, 50, kQuestion, 255);
  EXPECT_EQ(PixelAt(Offscreen().Draw(form(), nullptr, &question), 300, 270), kQuestion);
  Paint(question, 500, 100, 60, 40, kQuestion, 255);
  Paint(question, 450, 260, 20, 20, kQuestion, 255);
  const RgbaImage image = Offscreen().Draw(form(), nullptr, &question);
  EXPECT_EQ(PixelAt(image, 520, 120), kQuestion);
  EXPECT_EQ(PixelAt(image, 460, 270), kQuestion);
  EXPECT_EQ(PixelAt(image, 300, 270), kQuestion);
  EXPECT_NE(PixelAt(image, 400, 200), kQuestion);
}

TEST_F(ClientArea, PreviewShowsNavyAroundItsCubes) {
  EndIntro();
  // Square on to the camera, so the cubes' places are known.
  form().GLDummyCube3.SetOrientation({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
  const RgbaImage image = Draw();
  for (const auto& [x, y] : {std::pair{617, 105}, std::pair{784, 105}, std::pair{617, 272},
                             std::pair{784, 272}, std::pair{700, 188}}) {
    EXPECT_EQ(PixelAt(image, x, y), kNavy) << "corner or gap at " << x << ", " << y;
  }
  // Cube (3, 3) at (0.5, 0.5), 10.8 from the camera: about 35 pixels per unit.
  const Rgb cube = PixelAt(image, 718, 171);
  EXPECT_NE(cube, kNavy);
  EXPECT_GT(cube.r, 100);
  EXPECT_EQ(cube.r, cube.b);
  EXPECT_EQ(PixelAt(image, 610, 188), Rgb{});  // outside the view, the black clear
}

}  // namespace
}  // namespace quadrop::testing
