#include "shell/web/canvas_surface.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include "render/gl/frame_copy.h"

namespace quadrop {

void CanvasSurface::SetHandCursor(bool hand) {
  if (hand == hand_shown_) return;
  hand_shown_ = hand;
  EM_ASM({ Module.quadropSetHandCursor($0); }, hand ? 1 : 0);
}

void CanvasSurface::BindBackBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CanvasSurface::Present(const TextureFramebuffer& frame, const std::vector<PixelRect>& regions,
                            bool whole) {
  BindBackBuffer();
  const PixelRect all{0, 0, frame.Width(), frame.Height()};
  if (whole) {
    CopyFrame(frame, {&all, 1});
  } else {
    CopyFrame(frame, regions);
  }
  // The browser takes the canvas as it stands once this turn of the loop is over, and sends the
  // frame's work to the GPU process then: a flush of our own here only made each frame cost the
  // browser more.
}

}  // namespace quadrop
