#include "render/gl/png_file.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace quadrop {

void WritePng(const RgbaImage& image, const std::string& path) {
  if (image.Width <= 0 || image.Height <= 0 ||
      stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Pixels.data(),
                     image.Width * 4) == 0) {
    throw std::runtime_error("cannot write the PNG file " + path);
  }
}

}  // namespace quadrop
