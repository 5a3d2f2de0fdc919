#include "shell/desktop/window_icon.h"

#include <algorithm>
#include <cstddef>

#include "render/pictures/pictures.h"

namespace quadrop {

RgbaImage WindowIcon() {
  const RgbaImage& title = PictureImage(Picture::PanelTitle);
  const int side = std::min(title.Width, title.Height);
  RgbaImage icon(side, side);
  for (int y = 0; y < side; ++y) {
    const uint8_t* from = title.At(0, y);
    std::copy(from, from + static_cast<ptrdiff_t>(side) * 4, icon.At(0, y));
  }
  return icon;
}

}  // namespace quadrop
