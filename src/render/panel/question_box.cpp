/*
 * Lays out and paints the yes/no question box. LayOutQuestionBox measures the text and derives
 * every rectangle from it, PaintQuestion draws into those rectangles, and
 * QuestionBoxLayout::ButtonAt tests points against them. Painting computes its own layout, so a
 * caller that tests the mouse must lay out the same question with the same fonts to match what is
 * on screen.
 */
#include "render/panel/question_box.h"

#include <algorithm>

#include "render/panel/canvas.h"
#include "render/panel/desktop_colors.h"
#include "render/panel/info_icon.h"
#include "render/panel/panel_painter.h"
#include "render/panel/push_button.h"

namespace quadrop {
namespace {

// The measures of a desktop message box.
constexpr int kFrame = 3;         // the raised window edge, each side
constexpr int kTitleHeight = 18;  // the caption bar
constexpr int kMargin = 11;       // around the contents
constexpr int kIconTextGap = 12;  // between the icon and the text
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kContentButtonGap = 17;  // between the icon or text and the buttons
constexpr int kCloseWidth = 16;
constexpr int kCloseHeight = 14;

const FontSpec kTitleFont{"Tahoma", 11, true, false};

void RaisedEdge(Canvas& canvas, const PixelRect& r) {
  // Outer edge: light and dark shadow; inner edge: highlight and shadow.
  canvas.HorizontalLine(r.X, r.Y, r.Width - 1, kButtonLight);
  canvas.VerticalLine(r.X, r.Y, r.Height - 1, kButtonLight);
  canvas.HorizontalLine(r.X, r.Bottom() - 1, r.Width, kButtonDarkShadow);
  canvas.VerticalLine(r.Right() - 1, r.Y, r.Height, kButtonDarkShadow);
  const PixelRect in{r.X + 1, r.Y + 1, r.Width - 2, r.Height - 2};
  canvas.HorizontalLine(in.X, in.Y, in.Width - 1, kButtonHighlight);
  canvas.VerticalLine(in.X, in.Y, in.Height - 1, kButtonHighlight);
  canvas.HorizontalLine(in.X, in.Bottom() - 1, in.Width, kButtonShadow);
  canvas.VerticalLine(in.Right() - 1, in.Y, in.Height, kButtonShadow);
}

// The caption bar's close button: a small raised button with a cross.
void PaintCloseButton(Canvas& canvas, const PixelRect& r, bool pushed) {
  canvas.FillRect(r, kButtonFace);
  if (pushed) {
    canvas.HorizontalLine(r.X, r.Y, r.Width, kButtonDarkShadow);
    canvas.VerticalLine(r.X, r.Y, r.Height, kButtonDarkShadow);
    // Drawn after the dark lines, so the highlight takes the two corners they share.
    canvas.HorizontalLine(r.X, r.Bottom() - 1, r.Width, kButtonHighlight);
    canvas.VerticalLine(r.Right() - 1, r.Y, r.Height, kButtonHighlight);
  } else {
    RaisedEdge(canvas, r);
  }
  const int shift = pushed ? 1 : 0;
  const int x0 = r.X + 4 + shift;
  const int y0 = r.Y + 3 + shift;
  // Both strokes cover 7 rows and columns 4 to 11 of the 16 when not pushed: they start at columns
  // 4 and 10, coincide at k = 3 and end having changed sides.
  for (int k = 0; k < 7; ++k) {
    // Two pixels wide strokes, corner to corner.
    canvas.HorizontalLine(x0 + k, y0 + k, 2, kButtonText);
    canvas.HorizontalLine(x0 + 6 - k, y0 + k, 2, kButtonText);
  }
}

}  // namespace

QuestionButton QuestionBoxLayout::ButtonAt(int x, int y) const {
  if (Yes.Contains(x, y)) return QuestionButton::Yes;
  if (No.Contains(x, y)) return QuestionButton::No;
  if (CloseButton.Contains(x, y)) return QuestionButton::Close;
  return QuestionButton::None;
}

QuestionBoxLayout LayOutQuestionBox(const YesNoQuestion& question, FontLibrary& fonts) {
  const TextSize text = fonts.Measure(kDesktopFont, question.Text);
  // At least as tall as the icon; the shorter of icon and text is centred in this height further
  // down.
  const int content_height = std::max(kInfoIconSize, text.Height);
  const int buttons_width = 2 * kButtonWidth + kButtonGap;
  // The buttons need 11 + 156 + 11 = 178 pixels, so they set the width for texts narrower than
  // 108. A text 200 wide gives 11 + 32 + 12 + 200 + 11 + 4 = 270.
  const int client_width =
      std::max(kMargin + kInfoIconSize + kIconTextGap + text.Width + kMargin + 4,
               kMargin + buttons_width + kMargin);
  const int client_height = kMargin + content_height + kContentButtonGap + kButtonHeight + kMargin;
  const int width = client_width + 2 * kFrame;
  // The extra 1 is a row between the caption bar and the contents; client_top below adds the same
  // 1, and the two must change together.
  const int height = client_height + 2 * kFrame + kTitleHeight + 1;

  QuestionBoxLayout layout;
  // For a 270 pixel client width the box is 276 wide and starts at 182 in a 640 pixel window. A
  // box larger than the window gets a negative corner, and the canvas cuts off what lies outside.
  layout.Box = {(question.ClientWidth - width) / 2, (question.ClientHeight - height) / 2, width,
                height};
  const int left = layout.Box.X + kFrame;
  const int top = layout.Box.Y + kFrame;
  layout.TitleBar = {left, top, client_width, kTitleHeight};
  layout.CloseButton = {layout.TitleBar.Right() - 2 - kCloseWidth, top + 2, kCloseWidth,
                        kCloseHeight};
  const int client_top = top + kTitleHeight + 1;
  layout.Icon = {left + kMargin, client_top + kMargin + (content_height - kInfoIconSize) / 2,
                 kInfoIconSize, kInfoIconSize};
  // A text 13 pixels high beside the 32 pixel icon starts (32 - 13) / 2 = 9 rows below the icon's
  // top.
  layout.Text = {layout.Icon.Right() + kIconTextGap,
                 client_top + kMargin + (content_height - text.Height) / 2, text.Width,
                 text.Height};
  const int buttons_top = client_top + kMargin + content_height + kContentButtonGap;
  const int buttons_left = left + (client_width - buttons_width) / 2;
  layout.Yes = {buttons_left, buttons_top, kButtonWidth, kButtonHeight};
  layout.No = {buttons_left + kButtonWidth + kButtonGap, buttons_top, kButtonWidth, kButtonHeight};
  return layout;
}

QuestionBoxLayout LayOutQuestionBox(const YesNoQuestion& question) {
  return LayOutQuestionBox(question, SharedFontLibrary());
}

RgbaImage PaintQuestion(const YesNoQuestion& question, const QuestionUiState& ui,
                        FontLibrary& fonts) {
  const QuestionBoxLayout layout = LayOutQuestionBox(question, fonts);
  // As large as the whole client area, so the layout's coordinates serve as image coordinates
  // without an offset.
  RgbaImage image(question.ClientWidth, question.ClientHeight);
  Canvas canvas(image);
  canvas.FillRect(layout.Box, kButtonFace);
  RaisedEdge(canvas, layout.Box);

  canvas.FillGradient(layout.TitleBar, kActiveCaptionLeft, kActiveCaptionRight);
  const TextSize title = fonts.Measure(kTitleFont, question.Title);
  // The title has no say in the width of the box; a long one is cut at the end of the bar, and the
  // close button, painted next, covers what runs beneath it.
  canvas.DrawImage(fonts.Render(kTitleFont, question.Title, kCaptionText), layout.TitleBar.X + 3,
                   layout.TitleBar.Y + (kTitleHeight - title.Height) / 2, layout.TitleBar);
  PaintCloseButton(canvas, layout.CloseButton, ui.Pushed == QuestionButton::Close);

  canvas.DrawImage(InfoIcon(), layout.Icon.X, layout.Icon.Y);
  canvas.DrawImage(fonts.Render(kDesktopFont, question.Text, kButtonText), layout.Text.X,
                   layout.Text.Y);

  // The focused button is the one Enter presses; with the focus elsewhere, Yes is.
  const bool yes_focused = ui.Focused == QuestionButton::Yes;
  const bool no_focused = ui.Focused == QuestionButton::No;
  // With the focus on Close or None, Yes keeps the black frame but has no focus rectangle.
  PaintPushButton(canvas, fonts, layout.Yes, kYesCaption,
                  {ui.Pushed == QuestionButton::Yes, yes_focused, !no_focused});
  PaintPushButton(canvas, fonts, layout.No, kNoCaption,
                  {ui.Pushed == QuestionButton::No, no_focused, no_focused});
  return image;
}

RgbaImage PaintQuestion(const YesNoQuestion& question, const QuestionUiState& ui) {
  return PaintQuestion(question, ui, SharedFontLibrary());
}

void LoadQuestionFonts(const YesNoQuestion& question) {
  // Paints the box once and drops the image: this goes through both the title font and the text
  // and button font, and an exception from either reaches the caller.
  PaintQuestion(question, {});
}

}  // namespace quadrop
