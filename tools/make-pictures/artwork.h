#pragma once

#include <string>

#include "canvas.h"
#include "core/scene/picture.h"

namespace make_pictures {

// The font files every picture is drawn with.
struct FontFiles {
  std::string Brush;     // hand-lettered brush script: headings, banners, credits
  std::string Script;    // flowing joined-up script: the product name
  std::string Sans;      // plain sans serif: small print
  std::string SansBold;  // bold sans serif: the web address, the library logo
};

// Looks the fonts up; exits naming the package to install when one is missing.
FontFiles FindFonts();

// Draws one of the game's pictures.
Canvas DrawPicture(quadrop::Picture picture, const FontFiles& fonts);

// The pictures, one function each.
Canvas DrawPauseBanner(const FontFiles& fonts);
Canvas DrawGameOverBanner(const FontFiles& fonts);
Canvas DrawBlack();
Canvas DrawAuthorCredit(const FontFiles& fonts);
Canvas DrawLibraryCredit(const FontFiles& fonts);
Canvas DrawTitleSplash(const FontFiles& fonts);
Canvas DrawPanelTitle(const FontFiles& fonts);
Canvas DrawHeading(const FontFiles& fonts, const std::string& word, bool with_counter_band);

// The desktop icon, `size` pixels square; not built into the game.
Canvas DrawAppIcon(const FontFiles& fonts, int size);
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace make_pictures
