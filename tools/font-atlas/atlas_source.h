#pragma once

#include <iosfwd>
#include <vector>

#include "recorded_texts.h"
#include "render/panel/font_library.h"

namespace quadrop::font_atlas {

// Writes a C++ source that defines BuiltInFontAtlas() (render/panel/font_atlas.h): each recorded
// text's picture as `fonts` draws it, with its advance, and each font's ascent and line height.
void WriteAtlasSource(std::ostream& out, const std::vector<RecordedFont>& recorded,
                      FontLibrary& fonts);

}  // namespace quadrop::font_atlas
