#pragma once

#include <cstddef>
#include <optional>

#include <glm/vec4.hpp>

#include "core/pixel_rect.h"
#include "render/gl/picture_cache.h"
#include "render/gl/view_draw_list.h"

namespace quadrop {

// Whether two rectangles share a pixel.
bool Meet(const PixelRect& a, const PixelRect& b);

// A blended object whose alpha is 0 or less loses every fragment to the alpha test; a cube with
// no extent has no faces.
bool DrawsNothing(const ViewItem& item);

// The topmost overlay that hides a whole region, and whether drawing it comes down to filling
// the region with one colour.
struct Cover {
  size_t index = 0;
  bool fill = false;
  glm::vec4 color{0.0f};
};

// The last overlay in drawing order that hides all of `area`, provided nothing drawn after it
// depends on the depth the objects before it would have left: nothing before it needs drawing.
std::optional<Cover> FindCover(const ViewDrawList& view, const PixelRect& area,
                               PictureCache& pictures);

}  // namespace quadrop
