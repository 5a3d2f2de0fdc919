/*
 * Stretches a frame from its own framebuffer onto the one bound for drawing, black wherever the
 * frame does not reach.
 */
#include "render/gl/scaled_frame.h"

#include "render/gl/gl_api.h"

namespace quadrop {

void DrawFrameScaled(const TextureFramebuffer& frame, const PixelRect& place, int target_width,
                     int target_height) {
  GLint drawing = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
  // A scissor left on would cut both the clear and the blit.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, target_width, target_height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Id());
  // Both count rows from the bottom.
  const int bottom = target_height - place.Y - place.Height;
  // In a target 600 high, a place at Y 50 and 400 high gives bottom 150.
  glBlitFramebuffer(0, 0, frame.Width(), frame.Height(), place.X, bottom, place.X + place.Width,
                    bottom + place.Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

}  // namespace quadrop
