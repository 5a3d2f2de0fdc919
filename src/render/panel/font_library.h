#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/rgba_image.h"
#include "render/panel/font_locator.h"

namespace quadrop {

struct TextSize {
  int Width = 0;
  int Height = 0;
};

// The fonts of the panel, opened once per family, pixel size and style. Sizes are in pixels: the
// em of a font opened at size N is N pixels high.
class FontLibrary {
 public:
  // Missing families are reported to `warnings`, once each.
  explicit FontLibrary(std::ostream& warnings);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The text's cell: its advance width and the font's line height. Empty text has width 0.
  TextSize Measure(const FontSpec& font, std::string_view utf8);
  int Ascent(const FontSpec& font);
  // The text in `color`, with coverage in alpha; the baseline lies `Ascent` rows below the top.
  RgbaImage Render(const FontSpec& font, std::string_view utf8, PanelColor color);

 private:
  struct OpenFont;
  OpenFont& Get(const FontSpec& font);
  bool LooksThin(const FontSpec& font, const FontFile& bold_file);

  FontLocator locator_;
  std::map<std::string, std::unique_ptr<OpenFont>> fonts_;
};

// The fonts shared by everything this process paints; warnings go to standard error.
FontLibrary& SharedFontLibrary();

}  // namespace quadrop
