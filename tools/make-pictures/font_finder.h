#pragma once

#include <string>

namespace make_pictures {

// A font face the pictures are drawn with, and the Debian package that brings it.
struct FontRequest {
  const char* Family;
  const char* Style;  // as fontconfig names it, e.g. "Regular", "Bold"
  const char* Package;
};

// The file of the requested face, found through fontconfig. Exits with a message naming the
// package to install when the face is missing: another family in its place would change every
// picture.
std::string FindFontFile(const FontRequest& request);

}  // namespace make_pictures
