/*
 * Checks where the close question's box and its parts lie, which button a point hits, and which
 * colours are painted. Each test takes its coordinates from LayOutQuestionBox and, where pixels
 * matter, probes the image from PaintQuestion at those places. Layout and painting therefore have
 * to agree, and a moved part does not need new numbers here.
 */
#include "render/panel/question_box.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "play_layout_fixture.h"
#include "render/panel/desktop_colors.h"
#include "render/panel/panel_painter.h"

namespace quadrop::testing {
namespace {

// Shared edges count as inside, so a part may touch the border of the box that holds it.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

TEST(QuestionBoxTest, BoxIsCentredOnTheWindowAndHoldsItsParts) {
  const QuestionBoxLayout layout = LayOutQuestionBox(kCloseQuestion);
  // Halving drops the half pixel of an odd size (301 / 2 is 150), so a centred box may come out
  // one pixel off.
  EXPECT_LE(std::abs(layout.Box.X + layout.Box.Width / 2 - kClientWidth / 2), 1);
  EXPECT_LE(std::abs(layout.Box.Y + layout.Box.Height / 2 - kClientHeight / 2), 1);
  for (const PixelRect& part :
       {layout.TitleBar, layout.CloseButton, layout.Icon, layout.Text, layout.Yes, layout.No}) {
    EXPECT_TRUE(Inside(part, layout.Box));
  }
  EXPECT_TRUE(Inside(layout.CloseButton, layout.TitleBar));
  EXPECT_EQ(layout.Yes.Y, layout.No.Y);
  // The strict comparison leaves at least one column between the buttons; the hit test below
  // probes that column, at Yes.Right(), and expects None.
  EXPECT_LT(layout.Yes.Right(), layout.No.X);
  EXPECT_GT(layout.Yes.Y, layout.Text.Bottom());
}

TEST(QuestionBoxTest, ButtonAtFindsTheButtonUnderThePointer) {
  const QuestionBoxLayout layout = LayOutQuestionBox(kCloseQuestion);
  struct Case {
    int x, y;
    QuestionButton expected;
  };
  // Right() and Bottom() lie one past the last pixel. The first two cases take opposite corners of
  // Yes, and the third steps just beyond its right edge to show that the edge is exclusive.
  const Case cases[] = {
      {layout.Yes.X, layout.Yes.Y, QuestionButton::Yes},
      {layout.Yes.Right() - 1, layout.Yes.Bottom() - 1, QuestionButton::Yes},
      {layout.Yes.Right(), layout.Yes.Y + 5, QuestionButton::None},  // the gap between them
      {layout.No.X + 3, layout.No.Y + 3, QuestionButton::No},
      {layout.CloseButton.X + 2, layout.CloseButton.Y + 2, QuestionButton::Close},
      {layout.Text.X + 5, layout.Text.Y + 5, QuestionButton::None},
      {layout.Box.X - 1, layout.Box.Y - 1, QuestionButton::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layout.ButtonAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(QuestionBoxTest, BoxIsOpaqueAndTheRestOfTheWindowShowsThrough) {
  const QuestionBoxLayout layout = LayOutQuestionBox(kCloseQuestion);
  const RgbaImage image = PaintQuestion(kCloseQuestion, {});
  // A grid of every seventh pixel samples the whole window cheaply. Alpha must be exactly 255 or
  // 0, so a half-transparent shadow around the box would fail as well.
  for (int y = 0; y < image.Height; y += 7) {
    for (int x = 0; x < image.Width; x += 7) {
      ASSERT_EQ(AlphaAt(image, x, y), layout.Box.Contains(x, y) ? 255 : 0) << x << "," << y;
    }
  }
}

// Enter presses the focused button; the black frame shows which one that is.
TEST(QuestionBoxTest, TheFocusedButtonIsTheDefault) {
  const QuestionBoxLayout layout = LayOutQuestionBox(kCloseQuestion);
  const RgbaImage yes = PaintQuestion(kCloseQuestion, {.Focused = QuestionButton::Yes});
  const RgbaImage no = PaintQuestion(kCloseQuestion, {.Focused = QuestionButton::No});
  // Half of Yes's width serves for both buttons, which keeps the probes away from the corners as
  // long as No is about as wide.
  const int mid = layout.Yes.Width / 2;
  EXPECT_EQ(RgbAt(yes, layout.Yes.X + mid, layout.Yes.Y), 0x000000u);
  EXPECT_NE(RgbAt(yes, layout.No.X + mid, layout.No.Y), 0x000000u);
  EXPECT_NE(RgbAt(no, layout.Yes.X + mid, layout.Yes.Y), 0x000000u);
  EXPECT_EQ(RgbAt(no, layout.No.X + mid, layout.No.Y), 0x000000u);
}

// The box in the desktop's colours: a raised window edge, the caption bar's gradient from its
// left colour to its right one with the title in the caption text's colour, and raised buttons.
TEST(QuestionBoxTest, TheBoxIsPaintedInTheDesktopsColours) {
  const QuestionBoxLayout layout = LayOutQuestionBox(kCloseQuestion);
  const RgbaImage image = PaintQuestion(kCloseQuestion, {});
  const PixelRect& bar = layout.TitleBar;
  const PixelRect& box = layout.Box;
  const PixelRect& no = layout.No;
  const int box_middle = box.Y + box.Height / 2;
  const int no_middle = no.X + no.Width / 2;
  // Probes sit at the middle of a side because two edge colours meet at the corners. Each edge
  // line is one pixel thick, so on the left the box goes from light at box.X to highlight at box.X
  // + 1 and to the face at box.X + 2.
  const struct {
    const char* what;
    int x, y;
    PanelColor color;
  } pixels[] = {
      {"the caption bar's left end", bar.X, bar.Y, kActiveCaptionLeft},
      {"the caption bar's left end", bar.X, bar.Bottom() - 1, kActiveCaptionLeft},
      {"the caption bar's right end", bar.Right() - 1, bar.Y, kActiveCaptionRight},
      {"the caption bar's right end", bar.Right() - 1, bar.Bottom() - 1, kActiveCaptionRight},
      {"the box's outer lit edge", box.X, box_middle, kButtonLight},
      {"the box's inner lit edge", box.X + 1, box_middle, kButtonHighlight},
      {"the box's outer dark edge", box.Right() - 1, box_middle, kButtonDarkShadow},
      {"the box's inner dark edge", box.Right() - 2, box_middle, kButtonShadow},
      {"the box's face", box.X + 2, box_middle, kButtonFace},
      {"No's lit edge", no_middle, no.Y, kButtonHighlight},
      {"No's light edge", no_middle, no.Y + 1, kButtonLight},
      {"No's shadow", no_middle, no.Bottom() - 2, kButtonShadow},
      {"No's dark shadow", no_middle, no.Bottom() - 1, kButtonDarkShadow},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(RgbAt(image, p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
  int title_pixels = 0;
  for (int y = bar.Y; y < bar.Bottom(); ++y) {
    // Stopping at the close button keeps its own pixels out of the title's count.
    for (int x = bar.X; x < layout.CloseButton.X; ++x)
      title_pixels += RgbAt(image, x, y) == kCaptionText ? 1 : 0;
  }
  EXPECT_GT(title_pixels, 20) << "the title is written in the caption text's colour";
}

}  // namespace
}  // namespace quadrop::testing
