#pragma once

#include <span>

#include "core/pixel_rect.h"
#include "render/gl/texture_framebuffer.h"

namespace quadrop {

// Copies the parts `regions` (client pixels) of a composed frame, pixel for pixel, to the same
// places of the framebuffer bound for drawing.
void CopyFrame(const TextureFramebuffer& frame, std::span<const PixelRect> regions);

}  // namespace quadrop
