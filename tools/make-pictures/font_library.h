#pragma once

namespace make_pictures {

// Starts SDL_ttf for the generator's work and stops it afterwards.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
};

}  // namespace make_pictures
