#include "render/panel/panel_painter.h"

#include <gtest/gtest.h>

#include "game/pictures.h"

#include <algorithm>
#include <string>

#include "play_layout_fixture.h"
#include "render/panel/desktop_colors.h"
#include "render/pictures/pictures.h"

namespace quadrop::testing {
namespace {

constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kLinkBlue = 0x0000FF;
constexpr int kCounterCharWidth = 11;  // Courier New, 19 pixels

using PanelPainterTest = PlayLayoutFixture;

// The points counter's navy box starts where the label does and widens to the right with the
// number; the band of the picture shows on either side.
TEST_F(PanelPainterTest, CounterBoxGrowsToTheRightWithTheNumber) {
  for (const std::string caption : {"-", "7", "123456", "-2147483648"}) {
    SCOPED_TRACE(caption);
    form().Label8.Caption = caption;
    const RgbaImage image = PaintClientControls(form(), {});
    const Label& label = form().Label8;
    const int width = kCounterCharWidth * static_cast<int>(caption.size());
    for (int x = label.Left; x < label.Left + width; ++x)
      ASSERT_EQ(RgbAt(image, x, label.Top), kNavy) << "x=" << x;
    EXPECT_NE(RgbAt(image, label.Left + width, label.Top), kNavy);
    EXPECT_NE(RgbAt(image, label.Left - 1, label.Top), kNavy);
    EXPECT_EQ(RgbAt(image, label.Left, label.Top + 21), kNavy);
    EXPECT_NE(RgbAt(image, label.Left, label.Top + 22), kNavy);
    // The box never leaves the bevel around it.
    EXPECT_LT(label.Left + width, form().Bevel4.Left + form().Bevel4.Width - 1);

    bool white_text = false;
    for (int x = label.Left; x < label.Left + width; ++x) {
      for (int y = label.Top; y < label.Top + 22; ++y)
        white_text = white_text || RgbAt(image, x, y) == kWhite;
    }
    EXPECT_TRUE(white_text);
  }
}

TEST_F(PanelPainterTest, LabelsTakeTheSizeOfTheirTextInTheDesktopsLineMetrics) {
  EXPECT_EQ(LabelBounds(form().Label4), (PixelRect{624, 313, 11, 22}));
  EXPECT_EQ(LabelBounds(form().Label11).Height, 16);
  EXPECT_EQ(LabelBounds(form().Label9).Height, 19);
}

// Each bevel is a lowered frame: top and left edges mid grey, bottom and right edges white.
// The pictures cover most of the top edges; the column at x = 785 is left uncovered.
TEST_F(PanelPainterTest, BevelsAreLoweredFrames) {
  const RgbaImage image = PaintClientControls(form(), {});
  for (const Bevel* bevel : {&form().Bevel1, &form().Bevel2, &form().Bevel3, &form().Bevel4}) {
    SCOPED_TRACE(bevel->Name);
    const int right = bevel->Left + bevel->Width - 1;
    const int bottom = bevel->Top + bevel->Height - 1;
    const int middle_y = bevel->Top + bevel->Height / 2;
    EXPECT_EQ(RgbAt(image, bevel->Left, middle_y), kShadow);
    EXPECT_EQ(RgbAt(image, right - 1, bevel->Top), kShadow);
    EXPECT_EQ(RgbAt(image, right, middle_y), kWhite);
    EXPECT_EQ(RgbAt(image, bevel->Left + bevel->Width / 2, bottom), kWhite);
    EXPECT_EQ(AlphaAt(image, right + 1, middle_y), 0);
  }
}

TEST_F(PanelPainterTest, PicturesLieOverBevelsAndLabelsOverPictures) {
  const RgbaImage image = PaintClientControls(form(), {});
  const RgbaImage& heading = PictureImage(kHeadingNext);
  ASSERT_GT(heading.Width, 85);
  EXPECT_EQ(RgbAt(image, 700, 80), RgbAt(heading, 700 - 615, 0));  // Bevel1's top edge
  EXPECT_EQ(RgbAt(image, 624, 313), kNavy);                        // Label4 on Image1's band
}

TEST_F(PanelPainterTest, PicturesAreCutAtTheirControlsEdges) {
  const RgbaImage image = PaintClientControls(form(), {});
  const RgbaImage& title = PictureImage(kPanelTitle);
  ASSERT_EQ(title.Height, 50);
  // Image5 shows the top 41 of the title's 50 rows.
  EXPECT_EQ(RgbAt(image, 700, 12 + 40), RgbAt(title, 700 - 615, 40));
  EXPECT_EQ(AlphaAt(image, 700, 12 + 41), 0);
  // Image1 shows 49 of its 50 rows: the bevel's white bottom edge shows below.
  EXPECT_EQ(RgbAt(image, 700, 288 + 49), kWhite);
}

TEST_F(PanelPainterTest, TheLinkIsBlueAndUnderlined) {
  const RgbaImage image = PaintClientControls(form(), {});
  const PixelRect link = LabelBounds(form().Label9);
  EXPECT_EQ(link.X, 630);
  EXPECT_EQ(link.Y, 508);
  bool underline = false;
  for (int y = link.Y; y < link.Bottom(); ++y) {
    int blue = 0;
    for (int x = link.X; x < std::min(link.Right(), kClientWidth); ++x)
      blue += RgbAt(image, x, y) == kLinkBlue ? 1 : 0;
    underline = underline || blue >= std::min(link.Right(), kClientWidth) - link.X - 1;
  }
  EXPECT_TRUE(underline);
}

// Each caption is written in its label's colour on its label's background, and each button's in
// the button text's colour on the button's face.
TEST_F(PanelPainterTest, CaptionsAreInTheirOwnColours) {
  const RgbaImage image = PaintClientControls(form(), {});
  const auto count = [&](const PixelRect& r, PanelColor color) {
    int n = 0;
    for (int y = r.Y; y < std::min(r.Bottom(), image.Height); ++y) {
      for (int x = r.X; x < std::min(r.Right(), image.Width); ++x)
        n += RgbAt(image, x, y) == color ? 1 : 0;
    }
    return n;
  };
  int labels = 0;
  for (const Label* label : form().Labels()) {
    if (!label->Visible || label->Caption.empty()) continue;
    SCOPED_TRACE(label->Name + " " + label->Caption);
    ++labels;
    const PixelRect bounds = LabelBounds(*label);
    EXPECT_EQ(RgbAt(image, bounds.X, bounds.Y), label->Background) << "above the letters";
    EXPECT_GT(count(bounds, label->Color), 0);
  }
  EXPECT_GE(labels, 5);
  for (const Button* button : form().Buttons()) {
    SCOPED_TRACE(button->Name);
    const PixelRect inside{button->Left + 4, button->Top + 4, button->Width - 8,
                           button->Height - 8};
    EXPECT_EQ(RgbAt(image, inside.X, inside.Y), kButtonFace);
    EXPECT_GT(count(inside, kButtonText), 10);
  }
}

using PanelDuringIntroTest = ProgramFixture;

bool AnythingPainted(const RgbaImage& image, const PixelRect& area) {
  for (int y = area.Y; y < std::min(area.Bottom(), image.Height); ++y) {
    for (int x = area.X; x < std::min(area.Right(), image.Width); ++x) {
      if (AlphaAt(image, x, y) != 0) return true;
    }
  }
  return false;
}

TEST_F(PanelDuringIntroTest, NothingIsPaintedWhileThePanelIsHidden) {
  const RgbaImage image = PaintClientControls(form(), {});
  EXPECT_FALSE(AnythingPainted(image, {0, 0, kClientWidth, kClientHeight}));
}

TEST_F(PanelDuringIntroTest, CreditAndLinkAppearFourFramesAfterTheRest) {
  WaitUntil(kRevealMs + 10);
  RgbaImage image = PaintClientControls(form(), {});
  EXPECT_TRUE(AnythingPainted(image, LabelBounds(form().Label11)));
  EXPECT_FALSE(AnythingPainted(image, LabelBounds(form().Label9)));
  EXPECT_FALSE(AnythingPainted(image, LabelBounds(form().Label10)));

  WaitUntil(kRevealMs + 40);
  image = PaintClientControls(form(), {});
  EXPECT_TRUE(AnythingPainted(image, LabelBounds(form().Label9)));
  EXPECT_TRUE(AnythingPainted(image, LabelBounds(form().Label10)));
}

}  // namespace
}  // namespace quadrop::testing
