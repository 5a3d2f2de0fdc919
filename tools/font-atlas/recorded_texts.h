#pragma once

#include <string>
#include <vector>

#include "core/controls.h"
#include "render/panel/font_library.h"

namespace quadrop::font_atlas {

// A font and the texts the panel asks of it.
struct RecordedFont {
  FontSpec Font;
  bool Cells = false;              // composed of one cell per character
  std::vector<std::string> Texts;  // whole captions, or the cells' characters
};

// Everything the side panel and the close question ask of the fonts, found by painting them
// once through `fonts` with every control shown. The counters' font gets cells for
// `cell_characters` instead of the captions it showed.
std::vector<RecordedFont> RecordPanelTexts(FontLibrary& fonts, const FontSpec& cell_font,
                                           const std::string& cell_characters);

}  // namespace quadrop::font_atlas
