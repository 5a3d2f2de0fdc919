/*
 * Rectangle arithmetic for partial redrawing, and a region that keeps its rectangles apart from
 * one another. Right and bottom edges are exclusive throughout. Merging takes bounding boxes, so a
 * region can cover more pixels than were added, but never fewer.
 */
#include "render/gl/pixel_regions.h"

#include <algorithm>

namespace quadrop {
namespace {

// Beyond this many separate rectangles a region is drawn as one.
constexpr size_t kMostRects = 8;

// An empty rectangle would still stretch the box, which is why Add drops those first.
PixelRect Bounds(const PixelRect& a, const PixelRect& b) {
  const int x = std::min(a.X, b.X);
  const int y = std::min(a.Y, b.Y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

// Edges that only meet count too: x from 0 to 10 touches x from 10 to 20, though their
// intersection is empty.
bool Touch(const PixelRect& a, const PixelRect& b) {
  return a.X <= b.Right() && b.X <= a.Right() && a.Y <= b.Bottom() && b.Y <= a.Bottom();
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x = std::max(a.X, b.X);
  const int y = std::max(a.Y, b.Y);
  const int right = std::min(a.Right(), b.Right());
  const int bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= x || bottom <= y) return {x, y, 0, 0};
  return {x, y, right - x, bottom - y};
}

bool IsEmpty(const PixelRect& r) {
  return r.Width <= 0 || r.Height <= 0;
}

bool Encloses(const PixelRect& outer, const PixelRect& inner) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

int64_t Area(const PixelRect& r) {
  // Widened before multiplying, since 50000 x 50000 does not fit in 32 bits.
  return IsEmpty(r) ? 0 : static_cast<int64_t>(r.Width) * r.Height;
}

PixelRect FromBottom(const PixelRect& r, int height) {
  return {r.X, height - r.Bottom(), r.Width, r.Height};
}

void PixelRegion::Add(const PixelRect& r) {
  if (IsEmpty(r)) return;
  PixelRect merged = r;
  // Merging may make the box meet rectangles it did not meet before: repeat until it stands alone.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = rects_.begin(); it != rects_.end();) {
      if (Touch(*it, merged)) {
        // Say (0, 0, 10, 10) and (30, 0, 10, 30) are held and (0, 20, 30, 5) is added. The first
        // is passed over, the second makes the box (0, 0, 40, 30), and the next round then takes
        // in the first as well.
        merged = Bounds(*it, merged);
        it = rects_.erase(it);
        grew = true;
      } else {
        ++it;
      }
    }
  }
  rects_.push_back(merged);
  // A ninth rectangle collapses the list into one box.
  if (rects_.size() > kMostRects) {
    PixelRect all = rects_.front();
    for (const PixelRect& each : rects_)
      all = Bounds(all, each);
    rects_.assign(1, all);
  }
}

// No pixel is counted twice, because Add leaves no two rectangles overlapping.
int64_t PixelRegion::Pixels() const {
  int64_t pixels = 0;
  for (const PixelRect& r : rects_)
    pixels += Area(r);
  return pixels;
}

}  // namespace quadrop
