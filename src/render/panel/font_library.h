#pragma once

#include <string_view>

#include "core/controls.h"
#include "core/rgba_image.h"

namespace quadrop {

struct TextSize {
  int Width = 0;
  int Height = 0;
};

// Where the panel's text comes from. Sizes are in pixels: the em of a font at size N is N pixels
// high. The desktop draws with the machine's TrueType fonts (TrueTypeFonts); the browser, which
// has no font engine of ours, with the same pictures of text made ahead of time (AtlasFonts).
class FontLibrary {
 public:
  virtual ~FontLibrary() = default;

  // The text's cell: its advance width and the font's line height. Empty text has width 0.
  virtual TextSize Measure(const FontSpec& font, std::string_view utf8) = 0;
  virtual int Ascent(const FontSpec& font) = 0;
  // The text in `color`, with coverage in alpha; the baseline lies `Ascent` rows below the top.
  virtual RgbaImage Render(const FontSpec& font, std::string_view utf8, PanelColor color) = 0;
};

// The fonts shared by everything this process paints: the build links the one its platform has.
FontLibrary& SharedFontLibrary();

}  // namespace quadrop
