/*
 * SDL_ttf runs for exactly this object's lifetime, so fonts must be closed before it is destroyed.
 */
#include "font_library.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

namespace make_pictures {

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "make-pictures: SDL_ttf does not start: %s\n", TTF_GetError());
    std::exit(1);
  }
}

FontLibrary::~FontLibrary() {
  TTF_Quit();
}

}  // namespace make_pictures
