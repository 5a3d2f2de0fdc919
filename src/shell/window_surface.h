#pragma once

#include <vector>

#include "core/pixel_rect.h"

namespace quadrop {

// What a shell's window offers the frame presenter: its state, its pointer, and a back buffer
// that frames are copied into and presented from.
class WindowSurface {
 public:
  virtual bool Minimized() const = 0;
  virtual bool HasInputFocus() const = 0;
  virtual void SetHandCursor(bool hand) = 0;
  // Makes the back buffer the target of drawing, for the next frame to be copied there.
  virtual void BindBackBuffer() = 0;
  // Shows the parts `regions` (client pixels) of the back buffer; with `whole`, all of it.
  virtual void Present(const std::vector<PixelRect>& regions, bool whole) = 0;

 protected:
  ~WindowSurface() = default;
};

}  // namespace quadrop
