// The product name in script: the intro's title splash and the side panel's title picture.
#include <algorithm>

#include "artwork.h"
#include "layout.h"

namespace make_pictures {
namespace {

constexpr Colour kBlack{0x000000};
constexpr Colour kPanelBlack{0x040205};
constexpr Colour kWhite{0xFFFFFF};
constexpr Colour kOutlineBlue{0x2456FF};
constexpr Colour kGlowBlue{0x0A1C9C};
constexpr Colour kFringeBlue{0x18207A};

const char* const kName = "Quadrop";

}  // namespace

Canvas DrawTitleSplash(const FontFiles& fonts) {
  constexpr int kWidth = 512;
  constexpr int kHeight = 151;
  Canvas canvas(kWidth, kHeight, kBlack);
  const Lettering text = DrawText(fonts.Script, 120 * kDetail, kName, 12 * kDetail);
  // The smaller scale wins, so the ink fits within 440 by 122 without distortion and leaves at
  // least 36 columns on either side for the outline and glow.
  const double scale = std::min(440.0 / text.Ink.Width, 122.0 / text.Ink.Height);
  const Placement at = Centred(text, scale, kWidth / 2.0, kHeight / 2.0);
  // Growing by 16 mask pixels and blurring by 12 needs space around the ink; the margin of 48
  // passed to DrawText provides it.
  const CoverageMask outline = text.Shape.Grown(4 * kDetail);
  canvas.Paint(Place(outline.Blurred(3 * kDetail), at, canvas), kGlowBlue);
  canvas.Paint(Place(outline, at, canvas), kOutlineBlue);
  canvas.Paint(Place(text, at, canvas), kWhite);
  return canvas;
}

Canvas DrawPanelTitle(const FontFiles& fonts) {
  constexpr int kWidth = 170;
  constexpr int kHeight = 50;
  Canvas canvas(kWidth, kHeight, kPanelBlack);
  const Lettering text = DrawText(fonts.Script, 60 * kDetail, kName, 2 * kDetail);
  // The fringe included, the name spans columns 3 to 166 and rows 5 to 43.
  Lettering fringe = text;
  fringe.Shape = text.Shape.Grown(kDetail);
  // Stretched reads the ink box, so it must be measured again after growing, or the fringe would
  // spill past the target area.
  fringe.Ink = fringe.Shape.InkBox();
  const Placement at = Stretched(fringe, {3, 5, 164, 39});
  canvas.Paint(Place(fringe, at, canvas), kFringeBlue);
  // Uses the fringe's placement: stretching the name's own ink box onto that area would cover the
  // fringe.
  canvas.Paint(Place(text.Shape, at, canvas), kWhite);
  return canvas;
}

}  // namespace make_pictures
