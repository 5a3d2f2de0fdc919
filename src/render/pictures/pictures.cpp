/*
 * Decodes the PNG files embedded in the binary into RGBA images and finds them by file name.
 * PictureImage answers from a map that AllPictures fills on first use and keeps until the program
 * ends, so its references stay good between calls. ApplicationIcon goes past that map and decodes
 * its file again at each call.
 */
#include "render/pictures/pictures.h"

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "render/pictures/embedded_picture_files.h"

namespace quadrop {
namespace {

// A picture that is missing from the binary or does not decode is a broken build, not something a
// player can fix: say which file it is and stop.
[[noreturn]] void BrokenBuild(std::string_view file, const char* why) {
  // A string_view need not end in a NUL, so the length is passed along with the text.
  std::fprintf(stderr, "quadrop: the built-in picture %.*s %s; rebuild the game from assets/\n",
               static_cast<int>(file.size()), file.data(), why);
  std::abort();
}

RgbaImage Decode(std::string_view file_name) {
  for (const EmbeddedFile& file : EmbeddedPictureFiles()) {
    if (file.Name != file_name) continue;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds; `channels`
    // only receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(file.Bytes.data(), static_cast<int>(file.Bytes.size()),
                                            &width, &height, &channels, 4);
    if (pixels == nullptr) BrokenBuild(file_name, stbi_failure_reason());
    RgbaImage image(width, height);
    std::memcpy(image.Pixels.data(), pixels, image.Pixels.size());
    stbi_image_free(pixels);
    return image;
  }
  BrokenBuild(file_name, "is missing");
}

// Every built-in picture, decoded at once on first use.
const std::map<std::string_view, RgbaImage>& AllPictures() {
  static const std::map<std::string_view, RgbaImage> images = [] {
    std::map<std::string_view, RgbaImage> all;
    // The keys are views of the embedded names, not copies.
    for (const EmbeddedFile& file : EmbeddedPictureFiles())
      all.emplace(file.Name, Decode(file.Name));
    return all;
  }();
  return images;
}

}  // namespace

const RgbaImage& PictureImage(Picture picture) {
  // Static because the function returns a reference, which must outlive the call.
  static const RgbaImage none;
  if (picture.Empty()) return none;
  const auto& images = AllPictures();
  const auto found = images.find(picture.File);
  if (found == images.end()) BrokenBuild(picture.File, "is missing");
  return found->second;
}

Picture AnyPicture() {
  return Picture{EmbeddedPictureFiles().front().Name};
}

std::vector<Picture> BuiltInPictures() {
  std::vector<Picture> pictures;
  for (const EmbeddedFile& file : EmbeddedPictureFiles())
    pictures.push_back(Picture{file.Name});
  return pictures;
}

RgbaImage ApplicationIcon() {
  return Decode("quadrop-64.png");
}

}  // namespace quadrop
