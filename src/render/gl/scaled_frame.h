#pragma once

#include "core/pixel_rect.h"
#include "render/gl/texture_framebuffer.h"

namespace quadrop {

// Fills the framebuffer bound for drawing (`target_width` x `target_height`) with black and
// copies `frame` into `place` (pixels from the top left), enlarged or shrunk with sharp pixels:
// each target pixel takes the frame pixel under its centre.
void DrawFrameScaled(const TextureFramebuffer& frame, const PixelRect& place, int target_width,
                     int target_height);

}  // namespace quadrop
