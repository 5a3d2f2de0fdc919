#include "shell/web/canvas_surface.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

namespace quadrop {

void CanvasSurface::SetHandCursor(bool hand) {
  if (hand == hand_shown_) return;
  hand_shown_ = hand;
  EM_ASM({ Module.quadropSetHandCursor($0); }, hand ? 1 : 0);
}

void CanvasSurface::BindBackBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CanvasSurface::Present(const std::vector<PixelRect>&, bool) {
  // The browser takes the canvas as it stands once this turn of the loop is over; flushing now
  // sends the frame's work to the GPU process while the turn finishes.
  glFlush();
}

}  // namespace quadrop
