#pragma once

#include <glm/vec4.hpp>

#include "core/pixel_rect.h"

namespace quadrop {

// Clears a rectangle of the current draw framebuffer to a colour, and its depth to the farthest.
// A scissored glClear costs llvmpipe as much as drawing the rectangle; where the framebuffer is
// made of textures and the driver can clear parts of textures, they are filled directly instead.
// Both give the same pixels. Needs a current OpenGL context; one object per context.
class RegionClear {
 public:
  RegionClear();

  // `rect` is in window coordinates (rows from the bottom). Leaves the scissor test on, set to
  // `rect`.
  void operator()(const PixelRect& rect, const glm::vec4& color, bool with_depth) const;

 private:
  bool FillTextures(const PixelRect& rect, const glm::vec4& color, bool with_depth) const;

  bool texture_clear_ = false;
};

}  // namespace quadrop
