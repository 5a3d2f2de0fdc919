#pragma once

#include "core/controls.h"
#include "core/pixel_rect.h"
#include "core/rgba_image.h"

namespace quadrop {

// Software drawing into an RGBA image. Everything is clipped to the image; colours are opaque.
class Canvas {
 public:
  explicit Canvas(RgbaImage& image) : image_(image) {}

  int Width() const { return image_.Width; }
  int Height() const { return image_.Height; }

  void FillRect(const PixelRect& rect, PanelColor color);
  void HorizontalLine(int x, int y, int length, PanelColor color);
  void VerticalLine(int x, int y, int length, PanelColor color);
  // A horizontal gradient from `left` at the first column to `right` at the last.
  void FillGradient(const PixelRect& rect, PanelColor left, PanelColor right);
  // The focus rectangle: a frame of every other pixel.
  void DottedFrame(const PixelRect& rect, PanelColor color);
  // Blends `picture` over the canvas with its top-left corner at (x, y), cut off at `clip`.
  void DrawImage(const RgbaImage& picture, int x, int y, const PixelRect& clip);
  void DrawImage(const RgbaImage& picture, int x, int y);

 private:
  void Put(int x, int y, PanelColor color);
  PixelRect Clipped(const PixelRect& rect) const;

  RgbaImage& image_;
};

}  // namespace quadrop
