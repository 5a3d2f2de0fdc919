#include "render/gl/picture_texture.h"

namespace quadrop {

PictureTexture::PictureTexture(bool smooth) {
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

PictureTexture::~PictureTexture() {
  glDeleteTextures(1, &texture_);
}

void PictureTexture::Upload(const RgbaImage& image) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool whole = image.Width > 0 && image.Height > 0 &&
                     image.Pixels.size() >= static_cast<size_t>(image.Width) * image.Height * 4;
  if (!whole) {
    width_ = height_ = 0;
    return;
  }
  if (image.Width == width_ && image.Height == height_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.Pixels.data());
    return;
  }
  width_ = image.Width;
  height_ = image.Height;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels.data());
}

void PictureTexture::Release() {
  if (Empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  width_ = height_ = 0;
}

void PictureTexture::UploadRows(const RgbaImage& image, int first, int count) {
  if (image.Width != width_ || image.Height != height_ || first < 0 || count <= 0 ||
      first + count > height_) {
    Upload(image);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, count, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.At(0, first));
}

}  // namespace quadrop
