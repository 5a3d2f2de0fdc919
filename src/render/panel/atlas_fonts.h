#pragma once

#include <string_view>

#include "render/panel/font_atlas.h"
#include "render/panel/font_library.h"

namespace quadrop {

// The panel's fonts drawn from an atlas: the desktop's pictures of every caption, and cells for
// the counters. A font or a caption the atlas lacks is a fault of the build: it is reported on
// standard error and thrown as std::runtime_error, never drawn some other way.
class AtlasFonts final : public FontLibrary {
 public:
  explicit AtlasFonts(const FontAtlas& atlas) : atlas_(atlas) {}

  TextSize Measure(const FontSpec& font, std::string_view utf8) override;
  int Ascent(const FontSpec& font) override;
  RgbaImage Render(const FontSpec& font, std::string_view utf8, PanelColor color) override;

 private:
  int FontIndex(const FontSpec& font) const;
  const AtlasText& Text(int font, std::string_view text) const;

  const FontAtlas& atlas_;
};

}  // namespace quadrop
