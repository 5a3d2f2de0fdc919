#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coverage_mask.h"

namespace make_pictures {

// An sRGB colour written as 0xRRGGBB.
struct Colour {
  uint32_t Hex = 0;
  double Red() const { return (Hex >> 16) & 0xFF; }
  double Green() const { return (Hex >> 8) & 0xFF; }
  double Blue() const { return Hex & 0xFF; }
};

// The colour a fraction `t` (0 to 1) of the way from `a` to `b`, rounded to whole units.
Colour Mix(Colour a, Colour b, double t);

// An opaque picture being drawn. Channels are kept as fractional 0..255 values and rounded only
// when the picture is written.
class Canvas {
 public:
  Canvas(int width, int height, Colour background);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void FillBox(const PixelBox& box, Colour colour);
  // A frame `thickness` pixels wide just inside the box's edges.
  void FrameBox(const PixelBox& box, int thickness, Colour colour);
  // Lays `colour` over the picture wherever the mask (the size of the canvas) covers it.
  void Paint(const CoverageMask& mask, Colour colour, double opacity = 1.0);
  // Lays the mask over the picture with a colour that changes from row to row.
  template <typename RowColour>
  void PaintRows(const CoverageMask& mask, RowColour row_colour) {
    for (int y = 0; y < height_; ++y) {
      const Colour colour = row_colour(y);
      for (int x = 0; x < width_; ++x)
        Blend(x, y, colour, mask.At(x, y));
    }
  }

  // The colour a pixel will have in the written file.
  Colour PixelAt(int x, int y) const;

  // Writes the picture as an 8-bit RGB PNG. Returns false if the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  void Blend(int x, int y, Colour colour, double alpha);
  double* Pixel(int x, int y) { return &channels_[(static_cast<std::size_t>(y) * width_ + x) * 3]; }

  int width_;
  int height_;
  std::vector<double> channels_;
};

}  // namespace make_pictures
