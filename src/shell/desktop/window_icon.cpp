/*
 * Forwards to the picture code and holds no image itself.
 */
#include "shell/desktop/window_icon.h"

#include "render/pictures/pictures.h"

namespace quadrop {

RgbaImage WindowIcon() {
  return ApplicationIcon();
}

}  // namespace quadrop
