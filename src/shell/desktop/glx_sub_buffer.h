#pragma once

#include <memory>

#include "core/pixel_rect.h"

namespace quadrop {

// Puts parts of a window's back buffer on the screen, leaving the rest of the window as it is
// (GLX_MESA_copy_sub_buffer). A frame that changed only in a few places then costs the display
// only those places.
class GlxSubBuffer {
 public:
  // For the window of the current GLX context; null when its display cannot copy parts.
  static std::unique_ptr<GlxSubBuffer> ForCurrentContext();
  ~GlxSubBuffer();

  // `rect` in window coordinates, rows counted from the bottom.
  void Copy(const PixelRect& rect) const;

 private:
  struct Target;
  explicit GlxSubBuffer(std::unique_ptr<Target> target);
  std::unique_ptr<Target> target_;
};

}  // namespace quadrop
