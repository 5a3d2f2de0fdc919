/*
 * Searches a view's items from the last drawn to the first for a sprite that hides a whole area,
 * so that what lies beneath can be skipped. FindCover passes over items that miss the area or draw
 * nothing, gives up at the first other item that is not a sprite, and leaves the test of extent
 * and opacity to CoverBy.
 */
#include "render/gl/view_occlusion.h"

#include <algorithm>

#include "render/gl/pixel_regions.h"

namespace quadrop {
namespace {

std::optional<Cover> CoverBy(const ViewItem& sprite, const PixelRect& view, const PixelRect& area,
                             PictureCache& pictures) {
  const float x0 = static_cast<float>(view.X) + sprite.Position.x - sprite.Size.x / 2.0f;
  const float y0 = static_cast<float>(view.Y) + sprite.Position.y - sprite.Size.y / 2.0f;
  const float x1 = x0 + sprite.Size.x;
  const float y1 = y0 + sprite.Size.y;
  // Tests the sprite's own edges, not its Box, whose margin would claim pixels the sprite does not
  // reach. The negation makes NaN edges fail.
  if (!(std::min(x0, x1) <= static_cast<float>(area.X) &&
        std::max(x0, x1) >= static_cast<float>(area.Right()) &&
        std::min(y0, y1) <= static_cast<float>(area.Y) &&
        std::max(y0, y1) >= static_cast<float>(area.Bottom()))) {
    return std::nullopt;
  }
  const Material& m = sprite.Look;
  const PictureFacts* facts = pictures.FactsFor(m.Texture);
  bool hides = false;
  if (m.BlendingMode == BlendingMode::bmOpaque) {
    hides = true;
  } else if (m.BlendingMode == BlendingMode::bmTransparency && m.Diffuse.a >= 1.0f) {
    // With no facts about a picture, the diffuse alpha alone decides.
    hides = facts == nullptr || facts->opaque;
  }
  if (!hides) return std::nullopt;
  Cover cover;
  // A picture of one colour shows that colour exactly; a plain colour is left to the drawing.
  if (facts != nullptr && facts->uniform) {
    cover.fill = true;
    cover.color = facts->color;
  }
  return cover;
}

}  // namespace

bool Meet(const PixelRect& a, const PixelRect& b) {
  return !IsEmpty(Intersection(a, b));
}

bool DrawsNothing(const ViewItem& item) {
  if (item.Look.BlendingMode != BlendingMode::bmOpaque && item.Look.Diffuse.a <= 0.0f) return true;
  return item.Object->Kind() == ObjectKind::Cube &&
         (item.Size.x == 0.0f || item.Size.y == 0.0f || item.Size.z == 0.0f);
}

std::optional<Cover> FindCover(const ViewDrawList& view, const PixelRect& area,
                               PictureCache& pictures) {
  if (!view.HasCamera) return std::nullopt;
  // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and an
  // empty list is never entered.
  for (size_t k = view.Items.size(); k-- > 0;) {
    const ViewItem& item = view.Items[k];
    if (!Meet(item.Box, area) || DrawsNothing(item)) continue;
    if (item.Object->Kind() != ObjectKind::HudSprite) return std::nullopt;
    // A sprite that does not hide the area does not end the search: one further down may still
    // hide everything below itself.
    if (std::optional<Cover> cover = CoverBy(item, view.Rect, area, pictures)) {
      cover->index = k;
      return cover;
    }
  }
  return std::nullopt;
}

}  // namespace quadrop
