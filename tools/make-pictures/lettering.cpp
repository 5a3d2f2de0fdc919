#include "lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace make_pictures {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& subject, const char* why) {
  std::fprintf(stderr, "make-pictures: cannot %s %s: %s\n", what, subject.c_str(), why);
  std::exit(1);
}

// Adds white text drawn by SDL_ttf to the mask, its top-left corner at (left, top).
void AddDrawing(TTF_Font* font, const std::string& text, int left, int top, CoverageMask& mask) {
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (drawn == nullptr) Fail("draw", text, TTF_GetError());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  if (argb == nullptr) Fail("convert", text, SDL_GetError());
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const int mx = left + x;
      const int my = top + y;
      if (mx < 0 || my < 0 || mx >= mask.Width() || my >= mask.Height()) continue;
      // Overlapping strokes of neighbouring letters cover like two layers of ink.
      const double alpha = (row[x] >> 24) / 255.0;
      double& value = mask.At(mx, my);
      value = value + alpha - value * alpha;
    }
  }
  SDL_FreeSurface(argb);
}

// The characters of UTF-8 text, each with its bytes.
struct Character {
  Uint32 Code;
  std::string Bytes;
};

std::vector<Character> Characters(const std::string& text) {
  std::vector<Character> characters;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    Uint32 code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    characters.push_back({code, text.substr(i, length)});
    i += length;
  }
  return characters;
}

int TextWidth(TTF_Font* font, const std::string& text) {
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) Fail("measure", text, TTF_GetError());
  return width;
}

}  // namespace

Lettering DrawText(const std::string& font_file, int pixels_per_em, const std::string& text,
                   int margin, int tracking) {
  // SDL_ttf works at 72 dpi, so a point size is a size in pixels per em.
  TTF_Font* font = TTF_OpenFont(font_file.c_str(), pixels_per_em);
  if (font == nullptr) Fail("open", font_file, TTF_GetError());
  // No hinting: at these sizes it adds nothing, and the outlines stay those of the font file.
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  TTF_SetFontKerning(font, 1);

  const std::vector<Character> characters = Characters(text);
  const int count = static_cast<int>(characters.size());
  const int spread = tracking * (count > 0 ? count - 1 : 0);
  // Room for swashes that reach past the advance width on either side.
  const int overhang = pixels_per_em / 2;
  CoverageMask mask(TextWidth(font, text) + spread + 2 * (overhang + margin),
                    TTF_FontHeight(font) + 2 * margin);
  if (tracking == 0) {
    AddDrawing(font, text, overhang + margin, margin, mask);
  } else {
    // Letter by letter at the pen positions the font gives (advances and kerning), spread apart.
    int pen = 0;
    for (int i = 0; i < count; ++i) {
      const Uint32 code = characters[i].Code;
      if (i > 0) pen += TTF_GetFontKerningSizeGlyphs32(font, characters[i - 1].Code, code);
      int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, code, &min_x, &max_x, &min_y, &max_y, &advance) != 0) {
        Fail("measure", characters[i].Bytes, TTF_GetError());
      }
      // SDL_ttf moves a glyph that reaches left of its pen position to the surface's left edge.
      const int left = overhang + margin + pen + i * tracking + (min_x < 0 ? min_x : 0);
      if (code != ' ') AddDrawing(font, characters[i].Bytes, left, margin, mask);
      pen += advance;
    }
  }
  TTF_CloseFont(font);

  Lettering lettering;
  lettering.Shape = std::move(mask);
  lettering.Ink = lettering.Shape.InkBox();
  return lettering;
}

}  // namespace make_pictures
