/*
 * Asks fontconfig for the closest face, then accepts it only if its family and style are the ones
 * requested, ignoring case. It returns a usable path or ends the program, so callers need no check
 * for an empty result.
 */
#include "font_finder.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <cstdio>
#include <cstdlib>

namespace make_pictures {

std::string FindFontFile(const FontRequest& request) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.Family));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(request.Style));
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);

  std::string file;
  FcChar8* family = nullptr;
  FcChar8* style = nullptr;
  FcChar8* path = nullptr;
  // A match alone proves little, as fontconfig offers the nearest font it has. Only the first
  // family and style names are compared.
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
      strcasecmp(reinterpret_cast<const char*>(family), request.Family) == 0 &&
      strcasecmp(reinterpret_cast<const char*>(style), request.Style) == 0) {
    // The path belongs to the match, so it is copied before the match is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  if (file.empty()) {
    std::fprintf(stderr,
                 "make-pictures: the font \"%s\" (%s) is missing; install the Debian package %s "
                 "(scripts/install-deps does)\n",
                 request.Family, request.Style, request.Package);
    std::exit(1);
  }
  return file;
}

}  // namespace make_pictures
