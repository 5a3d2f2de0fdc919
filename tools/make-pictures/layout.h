#pragma once

#include "canvas.h"
#include "lettering.h"

namespace make_pictures {

// Text is drawn this many times larger than it appears, then scaled down.
inline constexpr int kDetail = 4;

// Where text goes on a canvas: the area its ink box is scaled onto.
struct Placement {
  Area From;  // in the lettering's pixels
  Area Onto;  // in the canvas's pixels
};

// The ink box scaled evenly by `scale` and centred on (centre_x, centre_y).
Placement Centred(const Lettering& text, double scale, double centre_x, double centre_y);

// The ink box stretched onto `onto` exactly.
Placement Stretched(const Lettering& text, const Area& onto);

// A mask of the lettering (or of a shape derived from it, the same size) placed on the canvas.
CoverageMask Place(const CoverageMask& shape, const Placement& placement, const Canvas& canvas);

// The lettering's own shape placed on the canvas.
inline CoverageMask Place(const Lettering& text, const Placement& placement, const Canvas& canvas) {
  return Place(text.Shape, placement, canvas);
}

}  // namespace make_pictures
