/*
 * Paints a push button from the outside in: face colour, optional black frame, edges, caption,
 * accelerator underline and focus rectangle. The face rectangle shrinks when the black frame is
 * drawn, while the caption and the focus rectangle are placed from the full rectangle and so stay
 * where they are.
 */
#include "render/panel/push_button.h"

#include "render/panel/accelerator.h"
#include "render/panel/desktop_colors.h"

namespace quadrop {
namespace {

PixelRect Inset(const PixelRect& r, int by) {
  return {r.X + by, r.Y + by, r.Width - 2 * by, r.Height - 2 * by};
}

// Top and left edges in one colour, bottom and right in the other; the two corners where they
// meet take the bottom-right colour.
void Edge(Canvas& canvas, const PixelRect& r, PanelColor top_left, PanelColor bottom_right) {
  canvas.HorizontalLine(r.X, r.Y, r.Width - 1, top_left);
  canvas.VerticalLine(r.X, r.Y, r.Height - 1, top_left);
  canvas.HorizontalLine(r.X, r.Bottom() - 1, r.Width, bottom_right);
  canvas.VerticalLine(r.Right() - 1, r.Y, r.Height, bottom_right);
}

void Frame(Canvas& canvas, const PixelRect& r, PanelColor color) {
  Edge(canvas, r, color, color);
}

}  // namespace

void PaintPushButton(Canvas& canvas, FontLibrary& fonts, const PixelRect& rect,
                     std::string_view caption, const PushButtonLook& look) {
  PixelRect face = rect;
  canvas.FillRect(rect, kButtonFace);
  if (look.Default) {
    Frame(canvas, face, kWindowFrame);
    // The edges below are drawn inside the black frame instead of over it.
    face = Inset(face, 1);
  }
  if (look.Pushed) {
    Frame(canvas, face, kButtonShadow);
  } else {
    Edge(canvas, face, kButtonHighlight, kButtonDarkShadow);
    Edge(canvas, Inset(face, 1), kButtonLight, kButtonShadow);
  }

  const AcceleratedCaption parsed = ParseAccelerator(caption);
  const TextSize size = fonts.Measure(kDesktopFont, parsed.Text);
  const int shift = look.Pushed ? 1 : 0;
  // A caption wider than the button gets a negative offset, so it is cut at both ends: 80 pixels
  // in 75 start at -2.
  const int text_x = rect.X + (rect.Width - size.Width) / 2 + shift;
  const int text_y = rect.Y + (rect.Height - size.Height) / 2 + shift;
  // Keeps the caption off the edges: a 75 by 23 button with the black frame leaves 69 by 17.
  const PixelRect inside = Inset(face, 2);
  canvas.DrawImage(fonts.Render(kDesktopFont, parsed.Text, kButtonText), text_x, text_y, inside);
  if (parsed.UnderlinedIndex >= 0) {
    const std::string before = parsed.Text.substr(0, parsed.UnderlinedIndex);
    const std::string through =
        parsed.Text.substr(0, parsed.UnderlinedIndex + parsed.UnderlinedLength);
    // The underline spans the difference of two measured widths: if the text before the letter
    // takes 10 pixels and the text through it 17, the line starts at 10 and is 7 long.
    const int from = fonts.Measure(kDesktopFont, before).Width;
    const int to = fonts.Measure(kDesktopFont, through).Width;
    canvas.HorizontalLine(text_x + from, text_y + fonts.Ascent(kDesktopFont) + 1, to - from,
                          kButtonText);
  }
  if (look.Focused) canvas.DottedFrame(Inset(rect, 4), kButtonText);
}

}  // namespace quadrop
