#include "render/pictures/pictures.h"

#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "render/pictures/embedded_picture_files.h"
#include "render/pictures/picture_files.h"

namespace quadrop {
namespace {

constexpr size_t kPictureSlots = static_cast<size_t>(Picture::HeadingPoints) + 1;

// A picture that is missing from the binary or does not decode is a broken build, not something a
// player can fix: say which file it is and stop.
[[noreturn]] void BrokenBuild(std::string_view file, const char* why) {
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

std::array<RgbaImage, kPictureSlots> DecodeAll() {
  std::array<RgbaImage, kPictureSlots> images;
  for (const PictureFile& file : kPictureFiles) {
    images[static_cast<size_t>(file.Id)] = Decode(file.FileName);
  }
  return images;
}

}  // namespace

const RgbaImage& PictureImage(Picture picture) {
  static const std::array<RgbaImage, kPictureSlots> images = DecodeAll();
  const auto slot = static_cast<size_t>(picture);
  return slot < images.size() ? images[slot] : images[static_cast<size_t>(Picture::None)];
}

RgbaImage ApplicationIcon() {
  return Decode("quadrop-64.png");
}

}  // namespace quadrop
