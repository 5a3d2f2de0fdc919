// Draws every picture of the game into a folder as PNG files:
//   quadrop-make-pictures OUTPUT_FOLDER
// The same fonts give byte-identical files, so the files in assets/ can be checked against a
// fresh run.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "artwork.h"
#include "font_library.h"
#include "game/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make-pictures: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }

  const make_pictures::FontFiles fonts = make_pictures::FindFonts();
  {
    const make_pictures::FontLibrary library;
    for (const quadrop::Picture& picture : quadrop::kGamePictures) {
      const make_pictures::Canvas canvas = make_pictures::DrawPicture(picture, fonts);
      const std::filesystem::path path = folder / std::string(picture.File);
      if (!canvas.WritePng(path.string())) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", path.c_str());
        return 1;
      }
    }
    std::filesystem::create_directories(folder / "icons", error);
    for (int size : make_pictures::kIconSizes) {
      const std::filesystem::path path =
          folder / "icons" / ("quadrop-" + std::to_string(size) + ".png");
      if (!make_pictures::DrawAppIcon(fonts, size).WritePng(path.string())) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  FcFini();
  return 0;
}
