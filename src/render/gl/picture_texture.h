#pragma once

#include "render/gl/gl_api.h"

#include "core/rgba_image.h"

namespace quadrop {

// A 2D texture holding one RGBA picture, top row at texture coordinate 0, clamped at its edges.
class PictureTexture {
 public:
  // `smooth`: blended between neighbouring pixels where stretched. A picture only ever drawn at
  // its own size, pixel on pixel, looks the same either way and is cheaper to draw unblended.
  explicit PictureTexture(bool smooth = true);
  ~PictureTexture();
  PictureTexture(const PictureTexture&) = delete;
  PictureTexture& operator=(const PictureTexture&) = delete;

  void Upload(const RgbaImage& image);
  // Gives the picture's memory back; the texture is empty until the next Upload.
  void Release();
  // Sends rows `first` to `first + count - 1` again; the picture keeps its size.
  void UploadRows(const RgbaImage& image, int first, int count);
  GLuint Id() const { return texture_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

 private:
  GLuint texture_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace quadrop
