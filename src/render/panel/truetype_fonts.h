#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "render/panel/font_library.h"
#include "render/panel/font_locator.h"

namespace quadrop {

// The panel's fonts as the desktop draws them: the machine's TrueType faces through SDL_ttf,
// opened once per family, pixel size and style.
class TrueTypeFonts final : public FontLibrary {
 public:
  // Missing families are reported to `warnings`, once each.
  explicit TrueTypeFonts(std::ostream& warnings);
  ~TrueTypeFonts() override;
  TrueTypeFonts(const TrueTypeFonts&) = delete;
  TrueTypeFonts& operator=(const TrueTypeFonts&) = delete;

  TextSize Measure(const FontSpec& font, std::string_view utf8) override;
  int Ascent(const FontSpec& font) override;
  RgbaImage Render(const FontSpec& font, std::string_view utf8, PanelColor color) override;

 private:
  struct OpenFont;
  OpenFont& Get(const FontSpec& font);
  bool LooksThin(const FontSpec& font, const FontFile& bold_file);

  FontLocator locator_;
  std::map<std::string, std::unique_ptr<OpenFont>> fonts_;
};

}  // namespace quadrop
