/*
 * Brings a picture's texture up to date with little sent to the GPU and reports the rectangle of
 * the client area that looks different. Update goes one of three ways: it drops a missing picture,
 * sends a new or resized one from scratch, or compares row digests and sends the rows that
 * changed. bounds_ is where the picture shows now, while part_ is what the texture holds; part_
 * covers bounds_ and may be larger.
 */
#include "render/gl/client_image_texture.h"

#include <xxhash.h>
#include <algorithm>

#include "render/gl/pixel_regions.h"

namespace quadrop {
namespace {

uint64_t RowDigest(const RgbaImage& image, int y) {
  return XXH3_64bits(image.At(0, y), static_cast<size_t>(image.Width) * 4);
}

PixelRect VisiblePart(const RgbaImage& image) {
  int left = image.Width, top = image.Height, right = -1, bottom = -1;
  for (int y = 0; y < image.Height; ++y) {
    const uint8_t* row = image.At(0, y);
    for (int x = 0; x < image.Width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  // Visible columns 10 to 19 give X = 9 and a width of 19 - 10 + 3 = 12, which is columns 9 to 20:
  // one more on either side, cut off at the picture's edge.
  return Intersection({left - 1, top - 1, right - left + 3, bottom - top + 3},
                      {0, 0, image.Width, image.Height});
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const int x = std::min(a.X, b.X);
  const int y = std::min(a.Y, b.Y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return IsEmpty(inner) || (inner.X >= outer.X && inner.Y >= outer.Y &&
                            inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom());
}

}  // namespace

void ClientImageTexture::Send(const RgbaImage& image, const PixelRect& part) {
  part_ = part;
  if (IsEmpty(part)) {
    texture_.Release();
  } else {
    texture_.UploadPart(image, part);
  }
}

PixelRect ClientImageTexture::Update(const RgbaImage* image) {
  const bool whole = image != nullptr && image->Width > 0 && image->Height > 0 &&
                     image->Pixels.size() >= static_cast<size_t>(image->Width) * image->Height * 4;
  // A picture with too few bytes for its size is treated like none, so no row is read past its
  // end.
  if (!whole) {
    const PixelRect gone = present_ ? bounds_ : PixelRect{};
    texture_.Release();
    present_ = false;
    bounds_ = {};
    part_ = {};
    row_digests_.clear();
    return gone;
  }
  const PixelRect before = present_ ? bounds_ : PixelRect{};
  if (!present_ || image->Width != width_ || image->Height != height_) {
    width_ = image->Width;
    height_ = image->Height;
    row_digests_.resize(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
      row_digests_[static_cast<size_t>(y)] = RowDigest(*image, y);
    present_ = true;
    bounds_ = VisiblePart(*image);
    Send(*image, bounds_);
    return Union(before, bounds_);
  }
  int first = height_;
  int last = -1;
  for (int y = 0; y < height_; ++y) {
    const uint64_t digest = RowDigest(*image, y);
    if (digest == row_digests_[static_cast<size_t>(y)]) continue;
    row_digests_[static_cast<size_t>(y)] = digest;
    first = std::min(first, y);
    last = y;
  }
  if (last < 0) return {};
  bounds_ = VisiblePart(*image);
  if (!Inside(bounds_, part_)) {
    // More of the picture shows than the texture holds: it is sent again, all that shows.
    Send(*image, bounds_);
  } else {
    // Outside the part the texture holds the picture shows nothing, before or after.
    const int top = std::max(first, part_.Y);
    // With part_ covering rows 100 to 149 and changes in rows 90 to 110, top is 100 and bottom
    // 111, so 11 rows are sent.
    const int bottom = std::min(last + 1, part_.Bottom());
    if (top < bottom) texture_.UploadPartRows(*image, part_, top, bottom - top);
  }
  // Outside both the old and the new visible parts every pixel is transparent either way.
  const PixelRect columns = Union(before, bounds_);
  // A change in row 5 alone reports rows 4 to 6, as the smoothing reaches one row either way; rows
  // outside both visible parts are cut off.
  return Intersection({columns.X, first - 1, columns.Width, last - first + 3}, columns);
}

}  // namespace quadrop
