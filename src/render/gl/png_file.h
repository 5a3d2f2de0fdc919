#pragma once

#include <string>
#include <vector>

#include "core/rgba_image.h"

namespace quadrop {

// The picture as the bytes of an RGBA PNG file; throws std::runtime_error for an empty picture
// or when the encoder fails.
std::vector<unsigned char> EncodePng(const RgbaImage& image);

}  // namespace quadrop
