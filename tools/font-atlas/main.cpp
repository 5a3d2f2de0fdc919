// quadrop-font-atlas OUTPUT.cpp: the panel's text as this machine's fonts draw it, written as a
// C++ source for the browser build, whose panel draws text from it (render/panel/atlas_fonts.h).
#include <exception>
#include <fstream>
#include <iostream>

#include "atlas_source.h"
#include "game/panel_fonts.h"
#include "recorded_texts.h"
#include "render/panel/truetype_fonts.h"

int main(int argc, char** argv) {
  using namespace quadrop;
  if (argc != 2) {
    std::cerr << "usage: quadrop-font-atlas OUTPUT.cpp\n";
    return 2;
  }
  try {
    TrueTypeFonts fonts(std::cerr);
    // The counters show any number: their fixed-width face is kept as a cell per character.
    const auto recorded = font_atlas::RecordPanelTexts(fonts, kCounterFont, "-0123456789");
    std::ofstream out(argv[1], std::ios::binary);
    font_atlas::WriteAtlasSource(out, recorded, fonts);
    out.close();
    if (!out) {
      std::cerr << "quadrop-font-atlas: cannot write " << argv[1] << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "quadrop-font-atlas: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
