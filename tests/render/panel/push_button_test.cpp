#include "render/panel/push_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "play_layout_fixture.h"
#include "render/panel/desktop_colors.h"
#include "render/panel/panel_painter.h"

namespace quadrop::testing {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kDarkShadow = 0x404040;
constexpr PixelRect kButton{0, 0, 105, 49};

RgbaImage Paint(std::string_view caption, const PushButtonLook& look) {
  RgbaImage image(kButton.Width, kButton.Height);
  Canvas canvas(image);
  PaintPushButton(canvas, SharedFontLibrary(), kButton, caption, look);
  return image;
}

// The box around the caption's black pixels, edges left out.
PixelRect InkBox(const RgbaImage& image) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  for (int y = 5; y < image.Height - 5; ++y) {
    for (int x = 5; x < image.Width - 5; ++x) {
      if (RgbAt(image, x, y) != kBlack) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A raised button's two edges, each side, in the desktop's colours: the outer lit one and the
// inner light one at the top and left, the inner shadow and the outer dark shadow at the bottom
// and right; a default button has a black frame outside them.
TEST(PushButtonTest, RaisedButtonIsLitFromTheTopLeft) {
  struct Edge {
    int x, y;
    PanelColor plain, framed;  // without and with the default frame
  };
  const int right = kButton.Width - 1, bottom = kButton.Height - 1;
  const Edge edges[] = {
      {50, 0, kButtonHighlight, kWindowFrame},
      {50, 1, kButtonLight, kButtonHighlight},
      {50, 2, kButtonFace, kButtonLight},
      {0, 20, kButtonHighlight, kWindowFrame},
      {1, 20, kButtonLight, kButtonHighlight},
      {2, 20, kButtonFace, kButtonLight},
      {50, bottom, kButtonDarkShadow, kWindowFrame},
      {50, bottom - 1, kButtonShadow, kButtonDarkShadow},
      {50, bottom - 2, kButtonFace, kButtonShadow},
      {right, 20, kButtonDarkShadow, kWindowFrame},
      {right - 1, 20, kButtonShadow, kButtonDarkShadow},
      {right - 2, 20, kButtonFace, kButtonShadow},
      // The corners where they meet take the bottom-right colour.
      {right, 0, kButtonDarkShadow, kWindowFrame},
      {1, bottom - 1, kButtonShadow, kButtonDarkShadow},
  };
  const RgbaImage plain = Paint("&START", {});
  const RgbaImage framed = Paint("&START", {.Default = true});
  for (const Edge& e : edges) {
    EXPECT_EQ(RgbAt(plain, e.x, e.y), e.plain) << e.x << "," << e.y;
    EXPECT_EQ(RgbAt(framed, e.x, e.y), e.framed) << e.x << "," << e.y;
  }
}

TEST(PushButtonTest, PushedButtonSinksInAndItsCaptionMovesDownRight) {
  const RgbaImage raised = Paint("&START", {});
  const RgbaImage pushed = Paint("&START", {.Pushed = true});
  EXPECT_EQ(RgbAt(pushed, 50, 0), kShadow);
  EXPECT_EQ(RgbAt(pushed, 0, 20), kShadow);
  const PixelRect before = InkBox(raised);
  const PixelRect after = InkBox(pushed);
  EXPECT_EQ(after.X, before.X + 1);
  EXPECT_EQ(after.Y, before.Y + 1);
  EXPECT_EQ(after.Width, before.Width);
}

TEST(PushButtonTest, FocusedButtonHasTheDefaultFrameAndTheFocusRectangle) {
  const RgbaImage focused = Paint("&START", {.Focused = true, .Default = true});
  const RgbaImage plain = Paint("&START", {});
  EXPECT_EQ(RgbAt(focused, 50, 0), kBlack);
  int dots = 0;
  for (int x = 4; x < kButton.Width - 4; ++x) {
    EXPECT_NE(RgbAt(plain, x, 4), kBlack);
    dots += RgbAt(focused, x, 4) == kBlack ? 1 : 0;
  }
  // Every other pixel along the rectangle's top.
  EXPECT_NEAR(dots, (kButton.Width - 8) / 2, 1);
}

// "&START" draws "START" with the S underlined: the only pixels that differ from a caption
// without the marker form one short line under the first letter.
TEST(PushButtonTest, AmpersandIsHiddenAndUnderlinesTheNextLetter) {
  const RgbaImage marked = Paint("&START", {});
  const RgbaImage unmarked = Paint("START", {});
  const PixelRect ink = InkBox(unmarked);
  const int s_width = SharedFontLibrary().Measure(kDesktopFont, "S").Width;
  int differing = 0;
  for (int y = 0; y < kButton.Height; ++y) {
    for (int x = 0; x < kButton.Width; ++x) {
      if (RgbAt(marked, x, y) == RgbAt(unmarked, x, y)) continue;
      ++differing;
      EXPECT_EQ(RgbAt(marked, x, y), kBlack);
      EXPECT_GE(y, ink.Bottom()) << "the line lies below the letters";
      EXPECT_LE(y, ink.Bottom() + 2);
      EXPECT_GE(x, ink.X);
      EXPECT_LT(x, ink.X + s_width);
    }
  }
  EXPECT_GE(differing, s_width - 2);
}

using PanelButtonsTest = PlayLayoutFixture;

TEST_F(PanelButtonsTest, UiStateDecidesWhichButtonIsFocusedAndWhichPushed) {
  const RgbaImage image =
      PaintClientControls(form(), {.Focused = &form().Button1, .Pushed = &form().Button6});
  const Button& start = form().Button1;
  const Button& pause = form().Button6;
  EXPECT_EQ(RgbAt(image, start.Left + 20, start.Top), kBlack);
  EXPECT_EQ(RgbAt(image, start.Left + 20, start.Top + 1), kWhite);
  EXPECT_EQ(RgbAt(image, pause.Left + 20, pause.Top), kShadow);
}

}  // namespace
}  // namespace quadrop::testing
