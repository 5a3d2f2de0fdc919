#pragma once

#include "render/gl/gl_api.h"

#include <cstdint>
#include <vector>

#include "core/rgba_image.h"

namespace quadrop {

// A framebuffer of its own with an RGBA colour texture and a depth texture. Being textures, parts
// of them can be cleared without drawing (see RegionClear). Needs a current OpenGL context; the
// object belongs to it.
class TextureFramebuffer {
 public:
  TextureFramebuffer(int width, int height);
  ~TextureFramebuffer();
  TextureFramebuffer(const TextureFramebuffer&) = delete;
  TextureFramebuffer& operator=(const TextureFramebuffer&) = delete;

  // Whether the driver accepted it as a target to draw into.
  bool Complete() const;
  void BindForDrawing() const;
  GLuint Id() const { return framebuffer_; }
  // The colour texture, sampled pixel for pixel (no smoothing).
  GLuint ColorTexture() const { return color_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // What has been drawn, top row first; reuses `image`'s memory.
  void ReadPixels(RgbaImage& image) const;

 private:
  int width_;
  int height_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  mutable std::vector<uint8_t> row_;
};

}  // namespace quadrop
