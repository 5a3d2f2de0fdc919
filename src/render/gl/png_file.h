#pragma once

#include <string>

#include "core/rgba_image.h"

namespace quadrop {

// Writes the picture as an RGBA PNG file; throws std::runtime_error when it cannot.
void WritePng(const RgbaImage& image, const std::string& path);

}  // namespace quadrop
