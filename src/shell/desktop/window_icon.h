#pragma once

#include "core/rgba_image.h"

namespace quadrop {

// The window's icon: the same picture as the installed application icon.
RgbaImage WindowIcon();

}  // namespace quadrop
