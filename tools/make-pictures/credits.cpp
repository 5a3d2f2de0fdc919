// The intro's credits: the author's, and the libraries the game is built on.
#include <algorithm>
#include <string>

#include "artwork.h"
#include "game/form1.h"
#include "layout.h"

namespace make_pictures {
namespace {

constexpr Colour kBlack{0x000000};
constexpr Colour kWhite{0xFFFFFF};
constexpr Colour kLink{0x4A82FF};
constexpr Colour kOrange{0xFF8A1C};
constexpr Colour kDeepOrange{0xB44A00};
constexpr Colour kLightOrange{0xFFB25A};
constexpr Colour kGrey{0xC8C8C8};

}  // namespace

// Each line of text gets its own scale and centre, so changing one leaves the others where they
// are.
Canvas DrawAuthorCredit(const FontFiles& fonts) {
  constexpr int kWidth = 570;
  constexpr int kHeight = 260;
  Canvas canvas(kWidth, kHeight, kBlack);
  canvas.FrameBox({10, 10, kWidth - 20, kHeight - 20}, 3, kWhite);

  // "CODE BY" in spaced-out capitals over the handle in a large brush script.
  const Lettering code_by =
      DrawText(fonts.SansBold, 30 * kDetail, "CODE BY", 2 * kDetail, 9 * kDetail);
  // The ink is scaled to 24 rows centred on row 50, so it covers rows 38 to 62 whatever the font's
  // own proportions.
  canvas.Paint(
      Place(code_by, Centred(code_by, 24.0 / code_by.Ink.Height, kWidth / 2.0, 50), canvas),
      kWhite);

  const Lettering handle = DrawText(fonts.Brush, 120 * kDetail, "Norvik", 2 * kDetail);
  canvas.Paint(Place(handle, Centred(handle, 104.0 / handle.Ink.Height, kWidth / 2.0, 126), canvas),
               kWhite);

  const std::string address(quadrop::AuthorWebAddress);
  const Lettering link = DrawText(fonts.SansBold, 22 * kDetail, address, 2 * kDetail);
  // Scaling by 1 / kDetail undoes the enlarged drawing: 88 pixels per em become 22. The width
  // follows the address's length and isn't fitted to the frame.
  const Placement at = Centred(link, 1.0 / kDetail, kWidth / 2.0, 205);
  canvas.Paint(Place(link, at, canvas), kLink);
  // Measured from the bottom of the ink, so a letter that hangs below the baseline pushes the
  // underline down.
  const int underline_top = static_cast<int>(at.Onto.Top + at.Onto.Height + 3);
  canvas.FillBox(
      {static_cast<int>(at.Onto.Left), underline_top, static_cast<int>(at.Onto.Width + 0.5), 2},
      kLink);
  return canvas;
}

Canvas DrawLibraryCredit(const FontFiles& fonts) {
  constexpr int kWidth = 200;
  constexpr int kHeight = 82;
  Canvas canvas(kWidth, kHeight, kBlack);

  const Lettering based_on = DrawText(fonts.Sans, 13 * kDetail, "based on:", kDetail);
  // Only the size and the vertical centre are kept from this; the left edge is replaced next, to
  // align the text left.
  Placement at = Centred(based_on, 1.0 / kDetail, 0, 10);
  at.Onto.Left = 8;
  canvas.Paint(Place(based_on, at, canvas), kGrey);

  const Lettering logo = DrawText(fonts.SansBold, 40 * kDetail, "SDL2+OpenGL", 3 * kDetail);
  // Fitted by width: 182 of the 200 columns, which leaves 9 on either side.
  const Placement logo_at = Centred(logo, 182.0 / logo.Ink.Width, kWidth / 2.0, 42);
  // The grown shape goes down first with the letters' own placement, so it shows as an even rim
  // around them.
  canvas.Paint(Place(logo.Shape.Grown(2 * kDetail), logo_at, canvas), kDeepOrange);
  canvas.PaintRows(Place(logo, logo_at, canvas), [&](int y) {
    // Runs from 0 at the top of the ink to 1 at its bottom; the clamp covers edge rows that start
    // just outside it.
    const double t = (y - logo_at.Onto.Top) / logo_at.Onto.Height;
    return Mix(kLightOrange, kOrange, std::clamp(t, 0.0, 1.0));
  });

  const Lettering subtitle =
      DrawText(fonts.Sans, 11 * kDetail, "libepoxy \u00b7 glm \u00b7 SDL2_ttf", kDetail);
  canvas.Paint(Place(subtitle, Centred(subtitle, 1.0 / kDetail, kWidth / 2.0, 70), canvas),
               kOrange);
  return canvas;
}

}  // namespace make_pictures
