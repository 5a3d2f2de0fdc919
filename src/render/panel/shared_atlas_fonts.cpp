// Where the panel's text is drawn from the atlas the build made (the browser).
#include "render/panel/atlas_fonts.h"

namespace quadrop {

FontLibrary& SharedFontLibrary() {
  static AtlasFonts library(BuiltInFontAtlas());
  return library;
}

}  // namespace quadrop
