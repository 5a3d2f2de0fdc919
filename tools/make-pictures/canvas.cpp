/*
 * Holds a picture as rows of red, green and blue doubles and paints on it in call order, later
 * paint covering earlier. Solid boxes overwrite pixels, while masks go through a blend that moves
 * each channel part of the way to the new colour. Rounding to bytes is left to reading or writing
 * the result, so many soft layers do not add up rounding errors.
 */
#include "canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace make_pictures {
namespace {

uint8_t ToByte(double channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0, 255.0)));
}

uint32_t ToHex(double red, double green, double blue) {
  return (static_cast<uint32_t>(ToByte(red)) << 16) | (static_cast<uint32_t>(ToByte(green)) << 8) |
         ToByte(blue);
}

}  // namespace

// Each channel is mixed on its own: halfway from 0x000000 to 0xFFFFFF is 127.5 per channel,
// rounded to 0x808080.
Colour Mix(Colour a, Colour b, double t) {
  return {ToHex(a.Red() + (b.Red() - a.Red()) * t, a.Green() + (b.Green() - a.Green()) * t,
                a.Blue() + (b.Blue() - a.Blue()) * t)};
}

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), channels_(static_cast<std::size_t>(width) * height * 3) {
  FillBox({0, 0, width, height}, background);
}

void Canvas::FillBox(const PixelBox& box, Colour colour) {
  // The loops are cut to the canvas, so a box may hang over the edges, and one wholly outside
  // paints nothing.
  for (int y = std::max(box.Top, 0); y < std::min(box.Top + box.Height, height_); ++y) {
    for (int x = std::max(box.Left, 0); x < std::min(box.Left + box.Width, width_); ++x) {
      double* pixel = Pixel(x, y);
      pixel[0] = colour.Red();
      pixel[1] = colour.Green();
      pixel[2] = colour.Blue();
    }
  }
}

void Canvas::FrameBox(const PixelBox& box, int thickness, Colour colour) {
  const int right = box.Left + box.Width;
  const int bottom = box.Top + box.Height;
  // The four strips overlap at the corners, which does no harm because FillBox overwrites instead
  // of blending.
  FillBox({box.Left, box.Top, box.Width, thickness}, colour);
  FillBox({box.Left, bottom - thickness, box.Width, thickness}, colour);
  FillBox({box.Left, box.Top, thickness, box.Height}, colour);
  FillBox({right - thickness, box.Top, thickness, box.Height}, colour);
}

void Canvas::Paint(const CoverageMask& mask, Colour colour, double opacity) {
  // Only the area shared by mask and canvas is painted, both aligned at the top left corner.
  for (int y = 0; y < std::min(height_, mask.Height()); ++y) {
    for (int x = 0; x < std::min(width_, mask.Width()); ++x) {
      Blend(x, y, colour, mask.At(x, y) * opacity);
    }
  }
}

// An alpha of 0 or less leaves the pixel alone and more than 1 counts as 1, so channels cannot
// overshoot the colour. A channel at 200 blended towards 0 with alpha 0.25 becomes 150.
void Canvas::Blend(int x, int y, Colour colour, double alpha) {
  if (alpha <= 0) return;
  alpha = std::min(alpha, 1.0);
  double* pixel = Pixel(x, y);
  pixel[0] += (colour.Red() - pixel[0]) * alpha;
  pixel[1] += (colour.Green() - pixel[1]) * alpha;
  pixel[2] += (colour.Blue() - pixel[2]) * alpha;
}

Colour Canvas::PixelAt(int x, int y) const {
  const double* pixel = &channels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  return {ToHex(pixel[0], pixel[1], pixel[2])};
}

bool Canvas::WritePng(const std::string& path) const {
  std::vector<uint8_t> bytes(channels_.size());
  // The same rounding as PixelAt uses, so both give the same colour.
  std::transform(channels_.begin(), channels_.end(), bytes.begin(), ToByte);
  return stbi_write_png(path.c_str(), width_, height_, 3, bytes.data(), width_ * 3) != 0;
}

}  // namespace make_pictures
