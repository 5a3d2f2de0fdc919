#include "render/panel/truetype_fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace quadrop {

struct TrueTypeFonts::OpenFont {
  TTF_Font* Font = nullptr;
  int Ascent = 0;  // baseline below the top of the line's cell
  int Height = 0;  // the line's cell
  int Shift = 0;   // how far the renderer's own baseline lies above ours
  bool DoubleStrike = false;
  ~OpenFont() {
    if (Font != nullptr) TTF_CloseFont(Font);
  }
};

namespace {

std::string KeyOf(const FontSpec& font) {
  return font.Family + '/' + std::to_string(font.PixelHeight) + (font.Bold ? "/bold" : "") +
         (font.Underline ? "/underline" : "");
}

// Draws the text a second time one pixel to the right, within the same advances.
void StrikeTwice(RgbaImage& text) {
  for (int y = 0; y < text.Height; ++y) {
    for (int x = text.Width - 1; x > 0; --x) {
      uint8_t* here = text.At(x, y);
      const uint8_t* left = text.At(x - 1, y);
      if (left[3] <= here[3]) continue;
      std::copy(left, left + 4, here);
    }
  }
}

// The ink of a few letters as this font draws them, hinting and all.
double InkOf(TTF_Font* font) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "lHon", SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return 0;
  double ink = 0;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
      ink += a;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return ink;
}

}  // namespace

// Some bold faces owe their weight to their hinting, which makes small sizes bold and leaves
// larger ones with regular strokes (Wine's Tahoma Bold does this). Whether a size needs striking
// twice is seen by comparing its ink with the regular face's at the same size.
bool TrueTypeFonts::LooksThin(const FontSpec& font, const FontFile& bold_file) {
  const FontFile regular_file = locator_.Find(font.Family, false);
  if (regular_file.Path == bold_file.Path) return false;
  TTF_Font* bold = TTF_OpenFontIndex(bold_file.Path.c_str(), font.PixelHeight, bold_file.Index);
  TTF_Font* regular =
      TTF_OpenFontIndex(regular_file.Path.c_str(), font.PixelHeight, regular_file.Index);
  bool thin = false;
  if (bold != nullptr && regular != nullptr) {
    TTF_SetFontHinting(bold, TTF_HINTING_NORMAL);
    TTF_SetFontHinting(regular, TTF_HINTING_NORMAL);
    thin = InkOf(bold) < 1.15 * InkOf(regular);
  }
  if (bold != nullptr) TTF_CloseFont(bold);
  if (regular != nullptr) TTF_CloseFont(regular);
  return thin;
}

TrueTypeFonts::TrueTypeFonts(std::ostream& warnings) : locator_(warnings) {
  if (TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
  }
}

TrueTypeFonts::~TrueTypeFonts() {
  fonts_.clear();
  TTF_Quit();
}

TrueTypeFonts::OpenFont& TrueTypeFonts::Get(const FontSpec& font) {
  const std::string key = KeyOf(font);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return *found->second;

  const FontFile file = locator_.Find(font.Family, font.Bold);
  auto open = std::make_unique<OpenFont>();
  open->Font = TTF_OpenFontIndex(file.Path.c_str(), font.PixelHeight, file.Index);
  if (open->Font == nullptr) {
    throw std::runtime_error("cannot open the font " + file.Path + ": " + TTF_GetError());
  }
  int style = TTF_STYLE_NORMAL;
  if (font.Bold && !file.Bold) style |= TTF_STYLE_BOLD;  // a regular stand-in, made bold
  if (font.Underline) style |= TTF_STYLE_UNDERLINE;
  TTF_SetFontStyle(open->Font, style);
  // Full hinting, as the desktop draws these small sizes: the faces' own instructions fit the
  // strokes to whole pixels (without them Wine's bold Tahoma breaks words apart), and
  // fixed-width faces keep whole-pixel cells, so a counter widens by the same number of pixels
  // with every digit. No kerning either.
  TTF_SetFontHinting(open->Font, TTF_HINTING_NORMAL);
  TTF_SetFontKerning(open->Font, 0);
  if (font.Bold && file.ThinBold) open->DoubleStrike = LooksThin(font, file);
  if (file.UnitsPerEm > 0) {
    const double scale = static_cast<double>(font.PixelHeight) / file.UnitsPerEm;
    open->Ascent = static_cast<int>(std::lround(file.WinAscent * scale));
    open->Height = open->Ascent + static_cast<int>(std::lround(file.WinDescent * scale));
  } else {
    open->Ascent = TTF_FontAscent(open->Font);
    open->Height = TTF_FontHeight(open->Font);
  }
  open->Shift = open->Ascent - TTF_FontAscent(open->Font);
  return *fonts_.emplace(key, std::move(open)).first->second;
}

TextSize TrueTypeFonts::Measure(const FontSpec& font, std::string_view utf8) {
  const OpenFont& open = Get(font);
  TextSize size{0, open.Height};
  if (utf8.empty()) return size;
  const std::string text(utf8);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(open.Font, text.c_str(), &width, &height) == 0) size.Width = width;
  return size;
}

int TrueTypeFonts::Ascent(const FontSpec& font) {
  return Get(font).Ascent;
}

RgbaImage TrueTypeFonts::Render(const FontSpec& font, std::string_view utf8, PanelColor color) {
  if (utf8.empty()) return RgbaImage();
  const std::string text(utf8);
  const OpenFont& open = Get(font);
  const SDL_Color sdl_color{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                            static_cast<Uint8>(color), 255};
  // Blended text comes as a 32-bit surface whatever the machine's byte order.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(open.Font, text.c_str(), sdl_color);
  if (surface == nullptr) return RgbaImage();
  // Moved down onto our baseline; what falls outside the line's cell is cut off.
  RgbaImage image(surface->w, open.Height);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const int out_y = y + open.Shift;
    if (out_y < 0 || out_y >= image.Height) continue;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      uint8_t* out = image.At(x, out_y);
      SDL_GetRGBA(row[x], surface->format, &out[0], &out[1], &out[2], &out[3]);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  if (open.DoubleStrike) StrikeTwice(image);
  return image;
}

FontLibrary& SharedFontLibrary() {
  static TrueTypeFonts library(std::cerr);
  return library;
}

}  // namespace quadrop
