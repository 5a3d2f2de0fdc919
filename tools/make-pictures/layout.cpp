/*
 * Turns a lettering's ink box into a placement, through which masks of the same size can be mapped
 * and stay aligned.
 */
#include "layout.h"

namespace make_pictures {

Placement Centred(const Lettering& text, double scale, double centre_x, double centre_y) {
  const Area from = AreaOf(text.Ink);
  const double width = from.Width * scale;
  const double height = from.Height * scale;
  // A 400 by 100 ink box at scale 0.25 centred on (100, 42) lands at (50, 29.5), 100 by 25.
  return {from, {centre_x - width / 2, centre_y - height / 2, width, height}};
}

Placement Stretched(const Lettering& text, const Area& onto) {
  return {AreaOf(text.Ink), onto};
}

CoverageMask Place(const CoverageMask& shape, const Placement& placement, const Canvas& canvas) {
  return shape.Mapped(placement.From, placement.Onto, canvas.Width(), canvas.Height());
}

}  // namespace make_pictures
