/*
 * Paints rectangles, lines, gradients, dotted frames and pictures onto an RGBA image in memory.
 * Solid shapes end in FillRect or Put, which write opaque pixels, while DrawImage blends with what
 * is already there. Both paths clip to the image, so callers may pass coordinates that lie partly
 * or wholly outside it.
 */
#include "render/panel/canvas.h"

#include <algorithm>

namespace quadrop {
namespace {

uint8_t Red(PanelColor c) {
  return static_cast<uint8_t>(c >> 16);
}
uint8_t Green(PanelColor c) {
  return static_cast<uint8_t>(c >> 8);
}
uint8_t Blue(PanelColor c) {
  return static_cast<uint8_t>(c);
}

void Store(uint8_t* pixel, PanelColor color) {
  pixel[0] = Red(color);
  pixel[1] = Green(color);
  pixel[2] = Blue(color);
  pixel[3] = 255;
}

// Integer interpolation that meets both ends exactly; steps must not be 0. The int parameters let
// the difference go negative: from 200 to 100 at step 1 of 3 gives 200 - 33 = 167.
uint8_t Mix(int from, int to, int step, int steps) {
  return static_cast<uint8_t>(from + (to - from) * step / steps);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.X, b.X);
  const int y0 = std::max(a.Y, b.Y);
  const int x1 = std::min(a.Right(), b.Right());
  const int y1 = std::min(a.Bottom(), b.Bottom());
  // Rectangles that do not meet get a size of 0 rather than a negative one.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

PixelRect Canvas::Clipped(const PixelRect& rect) const {
  return Intersect(rect, {0, 0, image_.Width, image_.Height});
}

void Canvas::Put(int x, int y, PanelColor color) {
  if (x < 0 || y < 0 || x >= image_.Width || y >= image_.Height) return;
  Store(image_.At(x, y), color);
}

void Canvas::FillRect(const PixelRect& rect, PanelColor color) {
  const PixelRect r = Clipped(rect);
  for (int y = r.Y; y < r.Bottom(); ++y) {
    for (int x = r.X; x < r.Right(); ++x)
      Store(image_.At(x, y), color);
  }
}

void Canvas::HorizontalLine(int x, int y, int length, PanelColor color) {
  FillRect({x, y, length, 1}, color);
}

void Canvas::VerticalLine(int x, int y, int length, PanelColor color) {
  FillRect({x, y, 1, length}, color);
}

void Canvas::FillGradient(const PixelRect& rect, PanelColor left, PanelColor right) {
  // Dividing by Width - 1 gives the last column exactly the right colour. A width of 1 would
  // divide by 0, so it uses 1 and shows the left colour.
  const int steps = std::max(1, rect.Width - 1);
  // Runs over the unclipped width, so a gradient partly outside the image keeps its colours in
  // place.
  for (int i = 0; i < rect.Width; ++i) {
    const PanelColor color = static_cast<PanelColor>(Mix(Red(left), Red(right), i, steps)) << 16 |
                             static_cast<PanelColor>(Mix(Green(left), Green(right), i, steps))
                                 << 8 |
                             Mix(Blue(left), Blue(right), i, steps);
    VerticalLine(rect.X + i, rect.Y, rect.Height, color);
  }
}

void Canvas::DottedFrame(const PixelRect& rect, PanelColor color) {
  if (rect.Width <= 0 || rect.Height <= 0) return;
  // Walk the frame once around so the dots keep their rhythm at the corners.
  int parity = 0;
  auto dot = [&](int x, int y) {
    // The count advances even where Put drops the pixel, so clipping does not shift the pattern.
    if (parity++ % 2 == 0) Put(x, y, color);
  };
  // Each side starts one past the corner the previous one ended on, so no pixel is visited twice:
  // a 4 x 3 frame takes 4 + 2 + 3 + 1 = 10 steps and gets 5 dots.
  for (int x = rect.X; x < rect.Right(); ++x)
    dot(x, rect.Y);
  for (int y = rect.Y + 1; y < rect.Bottom(); ++y)
    dot(rect.Right() - 1, y);
  // The height test keeps a one-row frame from being walked back over; the width test below does
  // the same for a single column.
  for (int x = rect.Right() - 2; x >= rect.X && rect.Height > 1; --x)
    dot(x, rect.Bottom() - 1);
  for (int y = rect.Bottom() - 2; y > rect.Y && rect.Width > 1; --y)
    dot(rect.X, y);
}

void Canvas::DrawImage(const RgbaImage& picture, int x, int y) {
  DrawImage(picture, x, y, {x, y, picture.Width, picture.Height});
}

void Canvas::DrawImage(const RgbaImage& picture, int x, int y, const PixelRect& clip) {
  const PixelRect area = Clipped(Intersect(clip, {x, y, picture.Width, picture.Height}));
  for (int py = area.Y; py < area.Bottom(); ++py) {
    for (int px = area.X; px < area.Right(); ++px) {
      // The area is in canvas coordinates: for a picture at x = -5 it starts at column 0 or later,
      // which reads source column 5 or later.
      const uint8_t* src = picture.At(px - x, py - y);
      uint8_t* dst = image_.At(px, py);
      const int a = src[3];
      // This also keeps out_a above 0 for the division below.
      if (a == 0) continue;
      if (a == 255) {
        std::copy(src, src + 4, dst);
        continue;
      }
      // Source over destination, in straight (not premultiplied) alpha.
      const int dst_a = dst[3] * (255 - a) / 255;
      // With a = 128 over an opaque pixel, dst_a is 127 and out_a 255, so 200 over 100 gives
      // (25600 + 12700) / 255 = 150.
      const int out_a = a + dst_a;
      for (int k = 0; k < 3; ++k)
        dst[k] = static_cast<uint8_t>((src[k] * a + dst[k] * dst_a) / out_a);
      dst[3] = static_cast<uint8_t>(out_a);
    }
  }
}

}  // namespace quadrop
