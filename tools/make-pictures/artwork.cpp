#include "artwork.h"

#include <cstdio>
#include <cstdlib>

#include "font_finder.h"

namespace make_pictures {

FontFiles FindFonts() {
  return {
      FindFontFile({"Kaushan Script", "Regular", "fonts-kaushanscript"}),
      FindFontFile({"Dancing Script", "Bold", "fonts-dancingscript"}),
      FindFontFile({"Liberation Sans", "Regular", "fonts-liberation2"}),
      FindFontFile({"Liberation Sans", "Bold", "fonts-liberation2"}),
  };
}

Canvas DrawPicture(quadrop::Picture picture, const FontFiles& fonts) {
  using quadrop::Picture;
  switch (picture) {
    case Picture::PauseBanner:
      return DrawPauseBanner(fonts);
    case Picture::GameOverBanner:
      return DrawGameOverBanner(fonts);
    case Picture::Black:
      return DrawBlack();
    case Picture::AuthorCredit:
      return DrawAuthorCredit(fonts);
    case Picture::LibraryCredit:
      return DrawLibraryCredit(fonts);
    case Picture::TitleSplash:
      return DrawTitleSplash(fonts);
    case Picture::PanelTitle:
      return DrawPanelTitle(fonts);
    case Picture::HeadingNext:
      return DrawHeading(fonts, "NASTĘPNY", false);
    case Picture::HeadingLevel:
      return DrawHeading(fonts, "POZIOM", true);
    case Picture::HeadingLines:
      return DrawHeading(fonts, "LINIE", true);
    case Picture::HeadingPoints:
      return DrawHeading(fonts, "PUNKTY", true);
    case Picture::None:
      break;
  }
  std::fprintf(stderr, "make-pictures: no drawing for picture %d\n", static_cast<int>(picture));
  std::exit(1);
}

}  // namespace make_pictures
