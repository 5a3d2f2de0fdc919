// Where the picture lands in a larger window, and where the pointer lands on the picture.
#include "shell/desktop/frame_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quadrop {
namespace {

// The target is given as left, top, width and height in window pixels.
struct FitCase {
  int window_width, window_height;
  PixelRect target;
  bool one_to_one;
};

// The smaller of the two ratios sets the size and the rest is split evenly. For 1920 x 1080 they
// are 2.4 and 1.8, so the picture is 1440 x 1080 and starts at (1920 - 1440) / 2 = 240. For 1280 x
// 1024 the width decides with 1.6, giving 960 lines and 32 above.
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
    // One to one needs both the original size and the corner position: at 1000 x 600 the picture
    // is not enlarged, yet it starts at x = 100.
    EXPECT_EQ(fit.OneToOne(), c.one_to_one);
  }
}

struct PointCase {
  int window_x, window_y, client_x, client_y;
};

// The offset is taken off, then the distance is divided by 1.8 and rounded down: x = 1442 gives
// 1202 / 1.8 = 667.8, so 667. Rounding must go down and not towards zero, as x = 239 gives -0.56,
// which has to become -1; 0 would put a pointer on the black bar into the first column. Points
// outside are not clamped.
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

struct ScaleCase {
  const char* what;
  std::optional<int> asked, declared;
  int usable_width, usable_height;
  int scale;
  bool noted;
};

// The 40 is the height of the title bar, added to the window's height but not to its width. At
// scale 2 the window needs 1600 x 1240, so a usable height of 1220 lowers it to 1 although the
// 1200 lines of the picture would fit. The scale goes down a step at a time: 3 on 1920 x 1400
// becomes 2. It does not go below 1, and a 1 that does not fit gives no note.
TEST(WindowScaleTest, TheAskedOrDeclaredScaleIsLoweredToFitTheUsableArea) {
  const ScaleCase cases[] = {
      {"nothing asked: 1", std::nullopt, std::nullopt, 1920, 1040, 1, false},
      {"asked 2 on a 1920 x 1080 screen", 2, std::nullopt, 1920, 1040, 1, true},
      {"asked 3 on a 1920 x 1440 screen", 3, std::nullopt, 1920, 1400, 2, true},
      {"asked 2 where it fits", 2, std::nullopt, 1920, 1400, 2, false},
      {"the title bar counts", 2, std::nullopt, 1600, 1220, 1, true},
      {"declared 2 on a 4K screen", std::nullopt, 2, 3840, 2120, 2, false},
      {"declared 2 on a small screen", std::nullopt, 2, 1366, 740, 1, true},
      {"asking overrides the declared scale", 1, 2, 3840, 2120, 1, false},
      {"asked 3 on a 4K screen", 3, 2, 3840, 2120, 3, false},
      {"a screen smaller than the window keeps 1", 1, std::nullopt, 640, 480, 1, false},
  };
  for (const ScaleCase& c : cases) {
    const WindowScaleChoice choice =
        ChooseWindowScale(c.asked, c.declared, 800, 600, c.usable_width, c.usable_height, 40);
    EXPECT_EQ(choice.scale, c.scale) << c.what;
    EXPECT_EQ(!choice.note.empty(), c.noted) << c.what << ": " << choice.note;
    EXPECT_EQ(choice.note.find('\n'), std::string::npos) << "one line";
  }
  // The note names the picture's size without the title bar, next to the usable area rather than
  // the full screen.
  const WindowScaleChoice lowered = ChooseWindowScale(2, std::nullopt, 800, 600, 1920, 1040, 40);
  EXPECT_EQ(lowered.note,
            "--scale 2 makes a window of 1600 x 1200, larger than the screen's 1920 x 1040: "
            "opening at scale 1 (--fullscreen or F11 fill the screen)");
}

// A positive whole GDK_SCALE comes before the dpi; an empty, non-numeric, zero or negative one is
// passed over. The dpi is divided by 96 and rounded: 120 gives 1.25, so 1, and 144 gives 1.5, so
// 2. A dpi that comes to 1 declares nothing, while GDK_SCALE=1 does declare 1 and so overrides a
// dpi of 192. Both sources are capped at 3.
TEST(WindowScaleTest, TheDesktopDeclaresItsScaleByGdkScaleOrXftDpi) {
  struct Case {
    const char* gdk_scale;
    std::optional<double> dpi;
    std::optional<int> scale;
  };
  const Case cases[] = {
      {nullptr, std::nullopt, std::nullopt},
      {nullptr, 96.0, std::nullopt},
      {nullptr, 120.0, std::nullopt},
      {nullptr, 144.0, 2},
      {nullptr, 192.0, 2},
      {nullptr, 288.0, 3},
      {nullptr, 960.0, 3},
      {"2", 96.0, 2},
      {"1", 192.0, 1},
      {"", 192.0, 2},
      {"two", 192.0, 2},
      {"0", std::nullopt, std::nullopt},
      {"-2", std::nullopt, std::nullopt},
      {"4", std::nullopt, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeclaredDesktopScale(c.gdk_scale, c.dpi), c.scale)
        << "GDK_SCALE=" << (c.gdk_scale ? c.gdk_scale : "(unset)") << " Xft.dpi "
        << c.dpi.value_or(-1);
  }
}

// The resource string holds one "name: value" per line, in no fixed place and perhaps without a
// final newline. The name must match from the start of its line, so MyXft.dpi does not count. A
// carriage return after the number is tolerated, but a value that is no number or is negative
// gives nothing, the same as a missing entry.
TEST(WindowScaleTest, XftDpiIsReadFromTheResourceString) {
  EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0);
  EXPECT_EQ(XftDpiOf("Xft.dpi: 144.5"), 144.5);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\t120\r\n"), 120.0);
  EXPECT_EQ(XftDpiOf(""), std::nullopt);
  EXPECT_EQ(XftDpiOf("Xcursor.size:\t24\n"), std::nullopt);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\tlarge\n"), std::nullopt);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\t-96\n"), std::nullopt);
  EXPECT_EQ(XftDpiOf("MyXft.dpi:\t192\n"), std::nullopt);
}

}  // namespace
}  // namespace quadrop
