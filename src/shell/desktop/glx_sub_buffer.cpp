/*
 * Ties a copier to the display and drawable current on the calling thread, and refuses with null
 * when either is absent or the display lacks the extension, so Copy needs no check of its own.
 */
#include "shell/desktop/glx_sub_buffer.h"

#include <epoxy/glx.h>

namespace quadrop {

struct GlxSubBuffer::Target {
  Display* display = nullptr;  // SDL's connection; not ours to close
  GLXDrawable drawable = 0;
};

std::unique_ptr<GlxSubBuffer> GlxSubBuffer::ForCurrentContext() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return nullptr;
  if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) {
    return nullptr;
  }
  auto target = std::make_unique<Target>();
  target->display = display;
  target->drawable = drawable;
  // The constructor is private, out of make_unique's reach.
  return std::unique_ptr<GlxSubBuffer>(new GlxSubBuffer(std::move(target)));
}

GlxSubBuffer::GlxSubBuffer(std::unique_ptr<Target> target) : target_(std::move(target)) {}

// Defined here, where Target is complete, as unique_ptr needs to delete it.
GlxSubBuffer::~GlxSubBuffer() = default;

void GlxSubBuffer::Copy(const PixelRect& rect) const {
  glXCopySubBufferMESA(target_->display, target_->drawable, rect.X, rect.Y, rect.Width,
                       rect.Height);
}

}  // namespace quadrop
