#pragma once

#include <cstddef>
#include <vector>

namespace make_pictures {

// A rectangle of whole pixels: columns Left..Left+Width-1, rows Top..Top+Height-1.
struct PixelBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// A rectangle with fractional edges, in pixel units (pixel x covers x..x+1).
struct Area {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

// How much of each pixel a shape covers, 0 to 1.
class CoverageMask {
 public:
  CoverageMask() = default;
  CoverageMask(int width, int height)
      : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, 0.0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  double At(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  double& At(int x, int y) { return values_[static_cast<std::size_t>(y) * width_ + x]; }

  // The smallest box holding every pixel covered by more than `threshold`.
  PixelBox InkBox(double threshold = 0.02) const;

  // The same shape with `margin` empty pixels added on every side.
  CoverageMask Padded(int margin) const;

  // The shape grown by `radius` pixels in every direction (a round pen), with a soft edge.
  CoverageMask Grown(double radius) const;

  // A box blur of the given radius, run three times (close to a Gaussian).
  CoverageMask Blurred(int radius) const;

  // The shape scaled so that `from` (in this mask's pixels) lands on `onto` (in the pixels of a
  // width x height result), with every result pixel the area average of what falls into it.
  CoverageMask Mapped(const Area& from, const Area& onto, int width, int height) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<double> values_;
};

// The area of a pixel box.
inline Area AreaOf(const PixelBox& box) {
  return {static_cast<double>(box.Left), static_cast<double>(box.Top),
          static_cast<double>(box.Width), static_cast<double>(box.Height)};
}

}  // namespace make_pictures
