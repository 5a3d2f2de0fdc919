/*
 * Checks that text in the panel's font families can be measured and that accented letters get
 * their own glyphs. The first two tests each give a TrueTypeFonts its own string stream and read
 * that stream for warnings, while the last one draws through the shared library and compares pixel
 * buffers.
 */
#include "render/panel/truetype_fonts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "render/panel/push_button.h"

namespace quadrop {
namespace {

TEST(FontLibraryTest, ThePanelsFamiliesAreFoundWithoutWarnings) {
  std::ostringstream warnings;
  TrueTypeFonts fonts(warnings);
  for (const char* family : {"Tahoma", "Arial", "Courier New"}) {
    EXPECT_GT(fonts.Measure({family, 13, true, false}, "Quadrop").Width, 0) << family;
    EXPECT_GT(fonts.Measure({family, 13, false, false}, "Quadrop").Width, 0) << family;
  }
  EXPECT_EQ(warnings.str(), "");
}

TEST(FontLibraryTest, MissingFamilyFallsBackWithOneWarning) {
  std::ostringstream warnings;
  TrueTypeFonts fonts(warnings);
  const FontSpec missing{"No Such Family", 11, false, false};
  EXPECT_GT(fonts.Measure(missing, "abc").Width, 0);
  // Another size and flag under the same family name: the single newline counted below shows that
  // this request adds no second warning.
  EXPECT_GT(fonts.Measure({"No Such Family", 16, true, false}, "abc").Width, 0);
  const std::string text = warnings.str();
  EXPECT_NE(text.find("\"No Such Family\""), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Each Polish letter draws as its own glyph: not as its base letter, not as the box of a
// missing glyph.
TEST(FontLibraryTest, PolishLettersRender) {
  FontLibrary& fonts = SharedFontLibrary();
  const std::string letters[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                 "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};
  // bases[k] is the unaccented form of letters[k], so both lists must keep the same order and
  // length: k = 3 pairs "ł" with 'l'.
  const char bases[] = "acelnoszzACELNOSZZ";
  const RgbaImage missing = fonts.Render(kDesktopFont, "\xEE\x80\x80", 0);  // U+E000
  for (size_t k = 0; k < std::size(letters); ++k) {
    SCOPED_TRACE(letters[k]);
    const RgbaImage letter = fonts.Render(kDesktopFont, letters[k], 0);
    const RgbaImage base = fonts.Render(kDesktopFont, std::string(1, bases[k]), 0);
    EXPECT_NE(letter.Pixels, base.Pixels);
    EXPECT_NE(letter.Pixels, missing.Pixels);
  }
}

}  // namespace
}  // namespace quadrop
