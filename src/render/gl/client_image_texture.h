#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_rect.h"
#include "core/rgba_image.h"
#include "render/gl/picture_texture.h"

namespace quadrop {

// A picture as large as the client area (the side panel, the close question) kept on the GPU.
// Only the part that shows is sent (the panel is a quarter of the client area, the question less):
// the texture holds the picture's part that was visible when it was sent, and grows only when
// more of the picture shows. Only the rows that changed are sent again: a digest of each row
// stands in for the pixels already sent, so no copy of the picture is kept.
class ClientImageTexture {
 public:
  // Takes `image` (null for none) and tells which part of the client area now shows differently:
  // empty when nothing changed.
  PixelRect Update(const RgbaImage* image);

  bool Present() const { return present_; }
  // The texture, and the part of the picture it holds (it covers VisibleBounds()).
  const PictureTexture& Texture() const { return texture_; }
  const PixelRect& TexturePart() const { return part_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Where the picture is not fully transparent, widened by a pixel for the smoothing of its
  // edges; drawing it anywhere else changes nothing.
  const PixelRect& VisibleBounds() const { return bounds_; }

 private:
  // Makes the texture the part `part` of `image`.
  void Send(const RgbaImage& image, const PixelRect& part);

  PictureTexture texture_{false};  // drawn pixel on pixel
  PixelRect part_;
  std::vector<uint64_t> row_digests_;
  int width_ = 0;
  int height_ = 0;
  bool present_ = false;
  PixelRect bounds_;
};

}  // namespace quadrop
