#pragma once

#include "core/rgba_image.h"

namespace quadrop {

inline constexpr int kInfoIconSize = 32;

// The information icon of the question box: a blue disc with a white "i", smooth-edged, on a
// transparent background.
const RgbaImage& InfoIcon();

}  // namespace quadrop
