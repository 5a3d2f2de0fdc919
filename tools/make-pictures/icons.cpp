// The application's icon for the desktop: a script "Q" on the heading bars' glassy blue.
#include <algorithm>

#include "artwork.h"
#include "layout.h"

namespace make_pictures {
namespace {

constexpr Colour kLight{0x848AF4};
constexpr Colour kFrameBlue{0x0C12E4};
constexpr Colour kNavy{0x040284};
constexpr Colour kWhite{0xFFFFFF};
constexpr Colour kOutline{0x02026A};

}  // namespace

Canvas DrawAppIcon(const FontFiles& fonts, int size) {
  Canvas canvas(size, size, kNavy);
  // Light at the top, the frame's blue in the middle, navy at the bottom.
  for (int row = 0; row < size; ++row) {
    const double t = static_cast<double>(row) / (size - 1);
    const Colour colour =
        t < 0.5 ? Mix(kLight, kFrameBlue, t * 2) : Mix(kFrameBlue, kNavy, t * 2 - 1);
    canvas.FillBox({0, row, size, 1}, colour);
  }
  canvas.FrameBox({0, 0, size, size}, std::max(1, size / 32), kFrameBlue);

  const Lettering q = DrawText(fonts.Script, 240 * kDetail, "Q", 16 * kDetail);
  const double scale = std::min(size * 0.72 / q.Ink.Width, size * 0.72 / q.Ink.Height);
  const Placement at = Centred(q, scale, size / 2.0, size / 2.0);
  canvas.Paint(Place(q.Shape.Grown(std::max(1.0, 0.02 * size / scale)), at, canvas), kOutline);
  canvas.Paint(Place(q, at, canvas), kWhite);
  return canvas;
}

}  // namespace make_pictures
