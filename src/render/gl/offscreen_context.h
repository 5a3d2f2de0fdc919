#pragma once

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <memory>

#include "core/rgba_image.h"
#include "render/gl/texture_framebuffer.h"

namespace quadrop {

// An OpenGL 3.3 core context without any window or display server (Mesa's surfaceless EGL),
// drawing into a framebuffer of its own with colour and depth. Throws std::runtime_error with a
// one-line message naming the fix when no such context can be had.
class OffscreenContext {
 public:
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Makes this context current and its framebuffer the drawing target.
  void MakeCurrent();
  // What has been drawn, top row first. The second form reuses `image`'s memory: a fresh
  // 800 x 600 buffer costs more to fault in than the read-back itself.
  RgbaImage ReadPixels() const;
  void ReadPixels(RgbaImage& image) const;

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();

  int width_;
  int height_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  std::unique_ptr<TextureFramebuffer> framebuffer_;
};

}  // namespace quadrop
