#pragma once

#include "render/gl/gl_api.h"

#include "core/pixel_rect.h"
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
  // Makes the picture the part `part` of `image` (which must lie inside it): only its pixels are
  // sent.
  void UploadPart(const RgbaImage& image, const PixelRect& part);
  // Sends again the rows `first` to `first + count - 1` (rows of `image`) of the part `part` the
  // picture was made of by UploadPart.
  void UploadPartRows(const RgbaImage& image, const PixelRect& part, int first, int count);
  GLuint Id() const { return texture_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

 private:
  GLuint texture_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace quadrop
