#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_rect.h"

namespace quadrop {

// The part two rectangles share; empty (zero width or height) when they do not meet.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
bool IsEmpty(const PixelRect& r);
bool Encloses(const PixelRect& outer, const PixelRect& inner);
int64_t Area(const PixelRect& r);

// The same rectangle in OpenGL's window coordinates, which count rows from the bottom of a
// framebuffer `height` pixels high.
PixelRect FromBottom(const PixelRect& r, int height);

// A region of the client area as a short list of rectangles. Overlapping or touching rectangles
// are merged into their bounding box, and so are all of them once there are too many to be worth
// handling one by one.
class PixelRegion {
 public:
  void Add(const PixelRect& r);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  const std::vector<PixelRect>& Rects() const { return rects_; }
  int64_t Pixels() const;

 private:
  std::vector<PixelRect> rects_;
};

}  // namespace quadrop
