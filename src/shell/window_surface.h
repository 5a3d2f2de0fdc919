#pragma once

#include <vector>

#include "core/pixel_rect.h"
#include "render/gl/texture_framebuffer.h"

namespace quadrop {

// What a shell's window offers the frame presenter: its state, its pointer, and a way to show
// the composed client area, pixel for pixel or enlarged, as the window's size asks.
class WindowSurface {
 public:
  virtual bool Minimized() const = 0;
  virtual bool HasInputFocus() const = 0;
  virtual void SetHandCursor(bool hand) = 0;
  // Shows the parts `regions` (client pixels) of the composed client area `frame`, which changed
  // since the last present; with `whole`, all of it.
  virtual void Present(const TextureFramebuffer& frame, const std::vector<PixelRect>& regions,
                       bool whole) = 0;

 protected:
  ~WindowSurface() = default;
};

}  // namespace quadrop
