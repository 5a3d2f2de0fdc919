/*
 * Half-open rectangle: the right and bottom edges lie just outside, so zero width or height
 * contains no point.
 */
#pragma once

namespace quadrop {

// A rectangle in client-area pixels.
struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
  bool Contains(int x, int y) const { return x >= X && y >= Y && x < Right() && y < Bottom(); }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace quadrop
