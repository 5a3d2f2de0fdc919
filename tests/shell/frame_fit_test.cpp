// Where the picture lands in a larger window, and where the pointer lands on the picture.
#include "shell/desktop/frame_fit.h"

#include <gtest/gtest.h>

namespace quadrop {
namespace {

struct FitCase {
  int window_width, window_height;
  PixelRect target;
  bool one_to_one;
};

TEST(FrameFitTest, PictureIsEnlargedToFitCentredWithItsProportions) {
  const FitCase cases[] = {
      {800, 600, {0, 0, 800, 600}, true},        {1600, 1200, {0, 0, 1600, 1200}, false},
      {1920, 1080, {240, 0, 1440, 1080}, false},  // wide screen: black left and right
      {1280, 1024, {0, 32, 1280, 960}, false},    // tall screen: black above and below
      {1000, 600, {100, 0, 800, 600}, false},     // its own size, but not at the corner
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window_width << " x " << c.window_height);
    const FrameFit fit(800, 600, c.window_width, c.window_height);
    EXPECT_EQ(fit.Target(), c.target);
    EXPECT_EQ(fit.OneToOne(), c.one_to_one);
  }
}

struct PointCase {
  int window_x, window_y, client_x, client_y;
};

TEST(FrameFitTest, PointerMapsBackOntoTheClientArea) {
  const FrameFit fit(800, 600, 1920, 1080);  // 1.8 times, from x = 240
  const PointCase cases[] = {
      {240, 0, 0, 0},
      {241, 1, 0, 0},          // inside the first enlarged pixel
      {1679, 1079, 799, 599},  // the last pixel
      {1680, 540, 800, 300},   // just right of the picture: outside the client area
      {239, 540, -1, 300},     // just left of it
      {240 + 1202, 1022, 667, 567},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window_x << ", " << c.window_y);
    int x = 0, y = 0;
    fit.ToClient(c.window_x, c.window_y, x, y);
    EXPECT_EQ(x, c.client_x);
    EXPECT_EQ(y, c.client_y);
  }
}

}  // namespace
}  // namespace quadrop
