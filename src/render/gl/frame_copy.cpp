/*
 * Blits the wanted rectangles of an offscreen frame into whatever framebuffer is bound for
 * drawing, each cut to the frame's bounds first.
 */
#include "render/gl/frame_copy.h"

#include "render/gl/gl_api.h"
#include "render/gl/pixel_regions.h"

namespace quadrop {

// The caller's read binding is put back at the end, but the scissor test stays off and the colour
// mask fully open.
void CopyFrame(const TextureFramebuffer& frame, std::span<const PixelRect> regions) {
  GLint reading = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
  // A copy is cut by the scissor like any drawing.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Id());
  const PixelRect bounds{0, 0, frame.Width(), frame.Height()};
  for (const PixelRect& region : regions) {
    const PixelRect area = Intersection(region, bounds);
    if (IsEmpty(area)) continue;
    // Both count rows from the bottom.
    const PixelRect gl_area = FromBottom(area, frame.Height());
    // Source and target rectangle are the same, so nothing is scaled. In a frame 600 high, a
    // region with Y 10 and height 20 becomes rows 570 to 590.
    glBlitFramebuffer(gl_area.X, gl_area.Y, gl_area.Right(), gl_area.Bottom(), gl_area.X, gl_area.Y,
                      gl_area.Right(), gl_area.Bottom(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
}

}  // namespace quadrop
