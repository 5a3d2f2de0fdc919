#include "render/panel/font_locator.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace quadrop {
namespace {

constexpr const char* kWineFontsDir = "/usr/share/wine/fonts";

// Each family the panel asks for, the family that stands in for it metric for metric where the
// original is not installed, and the Debian package that brings one of them.
struct FamilyChoice {
  std::string_view Family;
  std::string_view StandIn;  // empty: none
  std::string_view Package;
};

constexpr std::array<FamilyChoice, 3> kFamilyChoices{{
    {"Tahoma", "", "fonts-wine"},
    {"Arial", "Liberation Sans", "fonts-liberation2"},
    {"Courier New", "Liberation Mono", "fonts-liberation2"},
}};

bool IsAcceptable(std::string_view requested, std::string_view found) {
  if (found == requested) return true;
  for (const FamilyChoice& choice : kFamilyChoices) {
    if (choice.Family == requested) return !choice.StandIn.empty() && found == choice.StandIn;
  }
  return false;
}

std::string_view PackageFor(std::string_view requested) {
  for (const FamilyChoice& choice : kFamilyChoices) {
    if (choice.Family == requested) return choice.Package;
  }
  return "a package that provides it";
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
    return {};
  }
  return reinterpret_cast<const char*>(value);
}

// Fontconfig for the life of the process, with Wine's fonts added; released at exit, as
// fontconfig keeps some of its configuration otherwise unreachable.
class FontconfigSession {
 public:
  FontconfigSession() {
    FcInit();
    // Fails quietly where Wine's fonts are not installed; the fallback then warns.
    FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(kWineFontsDir));
  }
  ~FontconfigSession() { FcFini(); }
  FontconfigSession(const FontconfigSession&) = delete;
  FontconfigSession& operator=(const FontconfigSession&) = delete;
};

void StartFontconfigOnce() {
  static const FontconfigSession session;
}

FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  return library;
}

// Reads the line metrics; faces without the table fall back to their ascender and descender.
void ReadLineMetrics(FontFile& file) {
  FT_Face face = nullptr;
  if (FreeType() == nullptr || FT_New_Face(FreeType(), file.Path.c_str(), file.Index, &face) != 0) {
    return;
  }
  file.UnitsPerEm = face->units_per_EM;
  file.WinAscent = face->ascender;
  file.WinDescent = -face->descender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    file.WinAscent = os2->usWinAscent;
    file.WinDescent = os2->usWinDescent;
  }
  FT_Done_Face(face);
}

// The ink of a few letters drawn large: a measure of how heavy a face's strokes are.
double InkOf(const FontFile& file) {
  FT_Face face = nullptr;
  if (FreeType() == nullptr || FT_New_Face(FreeType(), file.Path.c_str(), file.Index, &face) != 0) {
    return 0;
  }
  double ink = 0;
  FT_Set_Pixel_Sizes(face, 0, 64);
  for (char letter : {'l', 'H', 'o', 'n'}) {
    if (FT_Load_Char(face, letter, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned col = 0; col < bitmap.width; ++col)
        ink += bitmap.buffer[row * bitmap.pitch + col];
    }
  }
  FT_Done_Face(face);
  return ink;
}

}  // namespace

FontLocator::FontLocator(std::ostream& warnings) : warnings_(warnings) {
  StartFontconfigOnce();
}

FontFile FontLocator::Find(const std::string& family, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  FontFile file;
  if (match) {
    file.Path = StringOf(match.get(), FC_FILE);
    file.Family = StringOf(match.get(), FC_FAMILY);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.Index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    file.Bold = weight >= FC_WEIGHT_DEMIBOLD;
  }
  if (file.Path.empty()) {
    throw std::runtime_error(
        "no font found for \"" + family +
        "\": install the fonts the game draws with "
        "(sudo apt-get install fonts-wine fonts-liberation2 fonts-dejavu-core)");
  }
  ReadLineMetrics(file);
  if (bold && file.Bold) {
    const FontFile regular = Find(family, false);
    // A real bold face carries a good deal more ink than its regular one.
    file.ThinBold = regular.Path != file.Path && InkOf(file) < 1.15 * InkOf(regular);
  }
  if (!IsAcceptable(family, file.Family) && warned_.insert(family).second) {
    warnings_ << "quadrop: font \"" << family << "\" is missing, drawing with \"" << file.Family
              << "\" instead (install " << PackageFor(family) << ")\n";
  }
  return file;
}

}  // namespace quadrop
