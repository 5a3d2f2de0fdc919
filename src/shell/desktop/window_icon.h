#pragma once

#include "core/rgba_image.h"

namespace quadrop {

// The window's icon: the square at the start of the side panel's title picture, where the
// script's capital Q stands.
RgbaImage WindowIcon();

}  // namespace quadrop
