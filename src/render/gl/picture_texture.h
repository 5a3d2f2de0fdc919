#pragma once

#include <epoxy/gl.h>

#include "platform/rgba_image.h"

namespace quadrop {

// A 2D texture holding one RGBA picture, top row at texture coordinate 0, smoothed when
// stretched and clamped at its edges.
class PictureTexture {
 public:
  PictureTexture();
  ~PictureTexture();
  PictureTexture(const PictureTexture&) = delete;
  PictureTexture& operator=(const PictureTexture&) = delete;

  void Upload(const RgbaImage& image);
  void Bind() const;
  bool Empty() const { return width_ == 0 || height_ == 0; }

 private:
  GLuint texture_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace quadrop
