#pragma once

#include <string>

#include "coverage_mask.h"

namespace make_pictures {

// Text drawn large, as a coverage mask, ready to be scaled down into a picture. Drawing large
// and scaling down gives smooth edges and lets a word be fitted to an exact box.
struct Lettering {
  CoverageMask Shape;
  PixelBox Ink;  // where the text's ink lies in Shape
};

// Draws UTF-8 text in the font file at the given size (pixels per em), with `margin` empty
// pixels around it for outlines and glows, and `tracking` extra pixels between letters. Exits
// with a message if the font cannot be opened. Needs a FontLibrary.
Lettering DrawText(const std::string& font_file, int pixels_per_em, const std::string& text,
                   int margin, int tracking = 0);

}  // namespace make_pictures
