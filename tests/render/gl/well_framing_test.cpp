// How the playfield view frames the well: centred, the frame's front top edge about 13 pixels
// below the top, and the same vertical framing in the wider intro view.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace quadrop::testing {
namespace {

int FirstLitRow(const RgbaImage& image, int x) {
  for (int y = 0; y < image.Height; ++y) {
    if (!IsBlack(PixelAt(image, x, y))) return y;
  }
  return -1;
}

int LastLitRow(const RgbaImage& image, int x) {
  for (int y = image.Height - 1; y >= 0; --y) {
    if (!IsBlack(PixelAt(image, x, y))) return y;
  }
  return -1;
}

int FirstLitColumn(const RgbaImage& image, int y, int from, int to) {
  for (int x = from; x < to; ++x) {
    if (!IsBlack(PixelAt(image, x, y))) return x;
  }
  return -1;
}

int LastLitColumn(const RgbaImage& image, int y, int from, int to) {
  for (int x = to - 1; x >= from; --x) {
    if (!IsBlack(PixelAt(image, x, y))) return x;
  }
  return -1;
}

using WellFraming = RenderFixture;

TEST_F(WellFraming, UprightWellIsCentredWithItsTopEdge13PixelsDown) {
  StartEmptyWell();
  const RgbaImage image = Draw();

  // The frame's outer edges, front face: y +-10 and x +-6 at z 0.5, 12.5 from the camera.
  const int top = FirstLitRow(image, 300);
  const int bottom = LastLitRow(image, 300);
  EXPECT_NEAR(top, 13, 1);
  EXPECT_NEAR(top + bottom, 599, 1);
  const int left = FirstLitColumn(image, 300, 0, 600);
  const int right = LastLitColumn(image, 300, 0, 600);
  EXPECT_NEAR(left, 128, 1);
  EXPECT_NEAR(left + right, 599, 1);

  // Inside the frame the empty well shows the black background.
  EXPECT_TRUE(IsBlack(PixelAt(image, 300, 300)));
}

TEST_F(WellFraming, IntroViewShowsTheSameWellWiderWithTheSameVerticalExtent) {
  // Before the intro's end the view is 800 wide; with the black fade lifted the grey well shows.
  Wait(1000);
  ASSERT_EQ(form().GLSceneViewer1.Width, 800);
  form().GLHUDSprite3.Visible = false;
  form().GLHUDSprite4.Visible = false;
  const RgbaImage intro = Draw();

  // The same well, upright and full of grey cubes, in the 600 x 600 view.
  EndIntro();
  ASSERT_EQ(form().GLSceneViewer1.Width, 600);
  const RgbaImage play = Draw();

  EXPECT_EQ(FirstLitRow(intro, 400), FirstLitRow(play, 300));
  EXPECT_EQ(LastLitRow(intro, 400), LastLitRow(play, 300));
  EXPECT_EQ(FirstLitColumn(intro, 300, 0, 800), FirstLitColumn(play, 300, 0, 600) + 100);

  // Pixel for pixel the wider view is the narrow one moved 100 pixels right: a pixel subtends
  // the same angle in both.
  int differing = 0;
  for (int y = 0; y < 600; y += 3) {
    for (int x = 0; x < 600; x += 3) {
      if (!Near(PixelAt(intro, x + 100, y), PixelAt(play, x, y), 2)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  for (int y = 0; y < 600; y += 10) {
    EXPECT_TRUE(IsBlack(PixelAt(intro, 50, y)));
    EXPECT_TRUE(IsBlack(PixelAt(intro, 750, y)));
  }
}

}  // namespace
}  // namespace quadrop::testing
