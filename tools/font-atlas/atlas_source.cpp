/*
 * Turns the recorded fonts and texts into the text of a C++ source, streamed to `out` in one pass.
 * Three tables are written in turn: fonts, texts and coverage bytes. A text row points to its font
 * by position in the first table and to its picture by an offset into the third. The coverage
 * bytes are gathered in memory while the text rows are written, because their table comes last.
 */
#include "atlas_source.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace quadrop::font_atlas {
namespace {

// A C++ string literal of any bytes: octal escapes never run into the characters after them.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A question mark is escaped too, so that no trigraph can form inside the literal.
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += c;
    } else {
      out += '\\';
      // Three octal digits, high bits first: byte 0xC4 becomes \304.
      out += static_cast<char>('0' + ((byte >> 6) & 7));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
    }
  }
  return out + '"';
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

void WriteAtlasSource(std::ostream& out, const std::vector<RecordedFont>& recorded,
                      FontLibrary& fonts) {
  out << "// Made by quadrop-font-atlas (tools/font-atlas) from this machine's fonts. Do not "
         "edit.\n"
         "#include \"render/panel/font_atlas.h\"\n\n"
         "namespace quadrop {\nnamespace {\n\n"
         "constexpr AtlasFont kFonts[] = {\n";
  for (const RecordedFont& font : recorded) {
    const FontSpec& f = font.Font;
    // Fonts are written in the order of `recorded`, since the text rows below refer to them by
    // index. Measuring an empty text serves to get the line height.
    out << "    {" << Literal(f.Family) << ", " << f.PixelHeight << ", " << Bool(f.Bold) << ", "
        << Bool(f.Underline) << ", " << fonts.Ascent(f) << ", " << fonts.Measure(f, "").Height
        << ", " << Bool(font.Cells) << "},\n";
  }
  out << "};\n\nconstexpr AtlasText kTexts[] = {\n";
  std::vector<uint8_t> coverage;
  for (size_t index = 0; index < recorded.size(); ++index) {
    const RecordedFont& font = recorded[index];
    for (const std::string& text : font.Texts) {
      // Coverage is all a picture holds: its colour is the one asked for, everywhere.
      const RgbaImage picture = fonts.Render(font.Font, text, 0xFFFFFF);
      // The size of `coverage` is read before this picture's bytes are added, so it is the offset
      // of the picture's first byte. A 10 x 12 picture at offset 0 puts the next one at 120.
      out << "    {" << index << ", " << Literal(text) << ", "
          << fonts.Measure(font.Font, text).Width << ", " << picture.Width << ", "
          << coverage.size() << "},\n";
      // Row by row from the top, keeping only the fourth channel of each pixel.
      for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
          coverage.push_back(picture.At(x, y)[3]);
      }
    }
  }
  out << "};\n\nconstexpr uint8_t kCoverage[] = {";
  // The cast makes the stream print a number; a uint8_t would come out as a raw character. A new
  // line starts before every 24th value.
  for (size_t i = 0; i < coverage.size(); ++i)
    out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(coverage[i]) << ',';
  out << "\n};\n\n}  // namespace\n\n"
         "const FontAtlas& BuiltInFontAtlas() {\n"
         "  static const FontAtlas atlas{kFonts, kTexts, kCoverage};\n"
         "  return atlas;\n"
         "}\n\n}  // namespace quadrop\n";
}

}  // namespace quadrop::font_atlas
