/*
 * Creates a colour and a depth texture of the same size, attaches both to one framebuffer, and
 * copies the drawn colours back to memory with the rows turned over. The constructor, Complete and
 * BindForDrawing leave this framebuffer bound, and ReadPixels changes the read binding and the
 * pack alignment, so GL code that runs afterwards has to set what it needs.
 */
#include "render/gl/texture_framebuffer.h"

#include <cstring>

namespace quadrop {
namespace {

GLuint MakeTexture(GLint internal_format, GLenum format, GLenum type, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The null pointer reserves storage without filling it: the contents are undefined until cleared
  // or drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, internal_format, width, height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

TextureFramebuffer::TextureFramebuffer(int width, int height) : width_(width), height_(height) {
  color_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
  depth_ = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
}

TextureFramebuffer::~TextureFramebuffer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
  glDeleteTextures(1, &color_);
}

bool TextureFramebuffer::Complete() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void TextureFramebuffer::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void TextureFramebuffer::ReadPixels(RgbaImage& image) const {
  const size_t row = static_cast<size_t>(width_) * 4;
  image.Width = width_;
  image.Height = height_;
  image.Pixels.resize(row * height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Rows must be packed without padding. At width 3 a row is 12 bytes, and an inherited alignment
  // of 8 would stretch it to 16 and run past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
  // OpenGL counts rows from the bottom.
  row_.resize(row);
  // Swaps rows from both ends inwards: with height 5, rows 0 and 4, then 1 and 3, while row 2
  // stays.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::memcpy(row_.data(), image.At(0, top), row);
    std::memcpy(image.At(0, top), image.At(0, bottom), row);
    std::memcpy(image.At(0, bottom), row_.data(), row);
  }
}

}  // namespace quadrop
