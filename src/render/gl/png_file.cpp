/*
 * Encodes an image as PNG in memory, with the stb writer handing its output to a callback that
 * gathers it in a vector.
 */
#include "render/gl/png_file.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace quadrop {
namespace {

// The context pointer is the vector EncodePng passed in; each call adds its bytes behind the
// earlier ones.
void Append(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
  const auto* first = static_cast<const unsigned char*>(data);
  bytes.insert(bytes.end(), first, first + size);
}

}  // namespace

std::vector<unsigned char> EncodePng(const RgbaImage& image) {
  std::vector<unsigned char> bytes;
  // The size is tested first, so the encoder never sees an empty image. Rows are taken as Width *
  // 4 bytes with no padding.
  if (image.Width <= 0 || image.Height <= 0 ||
      stbi_write_png_to_func(&Append, &bytes, image.Width, image.Height, 4, image.Pixels.data(),
                             image.Width * 4) == 0 ||
      bytes.empty()) {
    throw std::runtime_error("cannot encode the picture as PNG");
  }
  return bytes;
}

}  // namespace quadrop
