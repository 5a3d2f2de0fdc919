#pragma once

#include <vector>

#include "core/rgba_image.h"
#include "core/scene/picture.h"

namespace quadrop {

// The picture's pixels, decoded once from the PNG built into the binary. No picture gives an
// empty image.
const RgbaImage& PictureImage(Picture picture);

// One of the built-in pictures, whichever: for drawing a textured thing once ahead of time.
Picture AnyPicture();

// Every built-in picture: for preparing them all ahead of time.
std::vector<Picture> BuiltInPictures();

// The application's icon as it is installed (64 x 64), for the window to show.
RgbaImage ApplicationIcon();

}  // namespace quadrop
