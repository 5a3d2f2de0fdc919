/*
 * Owns one OpenGL texture and keeps its size beside it, which decides whether new pixels can go
 * into the existing storage or need a new allocation. A size of zero marks the texture as empty.
 * Uploads leave the texture bound to the active unit, and those of a part set the row length and
 * put it back to 0.
 */
#include "render/gl/picture_texture.h"

namespace quadrop {

PictureTexture::PictureTexture(bool smooth) {
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The default minifying filter expects mipmaps, and only level 0 is ever filled, so without this
  // line the texture would be incomplete.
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
  // Checked before OpenGL reads the pixels, so that it cannot run past the end of a short buffer.
  // An image that fails leaves the texture empty.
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
  // An image of zero size replaces the old storage while the texture name stays in use for the
  // next Upload.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  width_ = height_ = 0;
}

void PictureTexture::UploadPart(const RgbaImage& image, const PixelRect& part) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Each row of the part is a stretch of a row of the whole image.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.Width);
  if (part.Width == width_ && part.Height == height_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.At(part.X, part.Y));
  } else {
    width_ = part.Width;
    height_ = part.Height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.At(part.X, part.Y));
  }
  // The setting belongs to the context, not the texture: left in place it would make a later
  // upload step through its rows by the wrong width.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void PictureTexture::UploadPartRows(const RgbaImage& image, const PixelRect& part, int first,
                                    int count) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.Width);
  // Rows are given in the image but written relative to the part: with part.Y 40, first 45 and
  // count 3, texture rows 5 to 7 are replaced. The storage must already have the part's size.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first - part.Y, part.Width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.At(part.X, first));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace quadrop
