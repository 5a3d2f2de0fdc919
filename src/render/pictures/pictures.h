#pragma once

#include "core/rgba_image.h"
#include "core/scene/picture.h"

namespace quadrop {

// The picture's pixels, decoded once from the PNG built into the binary. Picture::None gives an
// empty image.
const RgbaImage& PictureImage(Picture picture);

}  // namespace quadrop
