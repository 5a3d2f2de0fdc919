/*
 * Measures and draws text from recorded coverage pictures instead of rasterising a font. A font is
 * first resolved to its index; then either the whole text is looked up or, for a font with Cells,
 * one entry per character, and the advances place them side by side. Lookups are linear and need
 * an exact match. Measure and Render have to choose between cells and whole text by the same rule,
 * or the measured widths would not fit the pictures.
 */
#include "render/panel/atlas_fonts.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace quadrop {
namespace {

std::string Describe(const FontSpec& font) {
  return font.Family + ' ' + std::to_string(font.PixelHeight) + (font.Bold ? " bold" : "") +
         (font.Underline ? " underlined" : "");
}

// Being noreturn lets FontIndex and Text end in this call without a value to return.
[[noreturn]] void Missing(const std::string& what) {
  const std::string message =
      "the panel's text atlas has no " + what +
      ": it holds what the panel paints, as the desktop build's tools/font-atlas recorded it; "
      "build the desktop (make build), then the page (make web)";
  // Where exceptions are not caught (the browser build), this line is what is left of it.
  std::fprintf(stderr, "quadrop: %s\n", message.c_str());
  throw std::runtime_error(message);
}

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // The lead byte alone decides the length, at least 1, so the loop always advances. The clamp
    // below keeps a character cut off at the end inside the text.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    length = std::min(length, utf8.size() - at);
    characters.push_back(utf8.substr(at, length));
    at += length;
  }
  return characters;
}

}  // namespace

int AtlasFonts::FontIndex(const FontSpec& font) const {
  for (size_t i = 0; i < atlas_.Fonts.size(); ++i) {
    const AtlasFont& entry = atlas_.Fonts[i];
    if (font.Family == entry.Family && font.PixelHeight == entry.PixelHeight &&
        font.Bold == entry.Bold && font.Underline == entry.Underline) {
      return static_cast<int>(i);
    }
  }
  Missing("font " + Describe(font));
}

const AtlasText& AtlasFonts::Text(int font, std::string_view text) const {
  for (const AtlasText& entry : atlas_.Texts) {
    // The font is matched by index, so the same caption recorded in another size or weight does
    // not count.
    if (entry.Font == font && text == entry.Text) return entry;
  }
  const AtlasFont& atlas_font = atlas_.Fonts[font];
  Missing(
      "\"" + std::string(text) + "\" in " +
      Describe({atlas_font.Family, atlas_font.PixelHeight, atlas_font.Bold, atlas_font.Underline}));
}

TextSize AtlasFonts::Measure(const FontSpec& font, std::string_view utf8) {
  const int index = FontIndex(font);
  TextSize size{0, atlas_.Fonts[index].Height};
  // Empty text has the font's height and no width, and needs no entry in the atlas; the font
  // itself must still be there.
  if (utf8.empty()) return size;
  if (!atlas_.Fonts[index].Cells) {
    size.Width = Text(index, utf8).Advance;
    return size;
  }
  for (std::string_view character : Characters(utf8))
    size.Width += Text(index, character).Advance;
  return size;
}

int AtlasFonts::Ascent(const FontSpec& font) {
  return atlas_.Fonts[FontIndex(font)].Ascent;
}

RgbaImage AtlasFonts::Render(const FontSpec& font, std::string_view utf8, PanelColor color) {
  // Returns before the font is looked up, so here, unlike in Measure, empty text in an unknown
  // font goes unreported.
  if (utf8.empty()) return RgbaImage();
  const int index = FontIndex(font);
  const int height = atlas_.Fonts[index].Height;
  // The pictures to lay side by side: the whole text, or a cell per character.
  std::vector<const AtlasText*> parts;
  if (atlas_.Fonts[index].Cells) {
    for (std::string_view character : Characters(utf8))
      parts.push_back(&Text(index, character));
  } else {
    parts.push_back(&Text(index, utf8));
  }
  int width = 0;
  for (int pen = 0; const AtlasText* part : parts) {
    // A picture may reach past its advance, so the width is the furthest right edge. Two cells
    // with ImageWidth 9 and Advance 7 need max(9, 7 + 9) = 16 pixels, not 14.
    width = std::max(width, pen + part->ImageWidth);
    pen += part->Advance;
  }
  RgbaImage image(width, height);
  const auto r = static_cast<uint8_t>(color >> 16);
  const auto g = static_cast<uint8_t>(color >> 8);
  const auto b = static_cast<uint8_t>(color);
  for (int pen = 0; const AtlasText* part : parts) {
    const uint8_t* coverage = atlas_.Coverage.data() + part->Coverage;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < part->ImageWidth; ++x) {
        // Coverage is one byte per pixel in rows of the part's own width, and each part is read
        // for the font's full height.
        const uint8_t alpha = coverage[static_cast<size_t>(y) * part->ImageWidth + x];
        uint8_t* out = image.At(pen + x, y);
        // Where neighbouring pictures overlap the stronger coverage wins, so the empty margin of
        // one does not erase the edge of the one before.
        if (alpha < out[3]) continue;
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = alpha;
      }
    }
    pen += part->Advance;
  }
  return image;
}

}  // namespace quadrop
