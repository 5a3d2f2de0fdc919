#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quadrop {

// A picture in memory: 8-bit RGBA, rows from top to bottom, no padding.
struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;

  RgbaImage() = default;
  RgbaImage(int width, int height)
      : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 4, 0) {}

  uint8_t* At(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &Pixels[(static_cast<size_t>(y) * Width + x) * 4];
  }
};

}  // namespace quadrop
