/*
 * Connects the game's picture list to the functions that draw it. The font files are looked up
 * once by the caller and handed to the drawing functions that letter something.
 */
#include "artwork.h"

#include <cstdio>
#include <cstdlib>

#include "font_finder.h"
#include "game/pictures.h"

namespace make_pictures {

FontFiles FindFonts() {
  // The order must follow the fields of FontFiles: Brush, Script, Sans, SansBold. All four are
  // strings, so a swap would still compile and draw with the wrong face.
  return {
      FindFontFile({"Kaushan Script", "Regular", "fonts-kaushanscript"}),
      FindFontFile({"Dancing Script", "Bold", "fonts-dancingscript"}),
      FindFontFile({"Liberation Sans", "Regular", "fonts-liberation2"}),
      FindFontFile({"Liberation Sans", "Bold", "fonts-liberation2"}),
  };
}

Canvas DrawPicture(quadrop::Picture picture, const FontFiles& fonts) {
  using namespace quadrop;
  if (picture == kPauseBanner) return DrawPauseBanner(fonts);
  if (picture == kGameOverBanner) return DrawGameOverBanner(fonts);
  if (picture == kBlack) return DrawBlack();
  if (picture == kAuthorCredit) return DrawAuthorCredit(fonts);
  if (picture == kLibraryCredit) return DrawLibraryCredit(fonts);
  if (picture == kTitleSplash) return DrawTitleSplash(fonts);
  if (picture == kPanelTitle) return DrawPanelTitle(fonts);
  if (picture == kHeadingNext) return DrawHeading(fonts, "NASTĘPNY", false);
  if (picture == kHeadingLevel) return DrawHeading(fonts, "POZIOM", true);
  if (picture == kHeadingLines) return DrawHeading(fonts, "LINIE", true);
  if (picture == kHeadingPoints) return DrawHeading(fonts, "PUNKTY", true);
  // A picture without a branch above ends the program with status 1. The name is printed with an
  // explicit length, so it needs no terminating zero.
  std::fprintf(stderr, "make-pictures: no drawing for picture %.*s\n",
               static_cast<int>(picture.File.size()), picture.File.data());
  std::exit(1);
}

}  // namespace make_pictures
