#pragma once

#include "app/form1.h"
#include "platform/rgba_image.h"
#include "render/gl/scene_renderer.h"

namespace quadrop {

// Draws the main window's client area into the current framebuffer: black, then the picture
// `under` (the side panel, with alpha), the playfield view and, when shown, the preview view,
// then the picture `over` (the close question). Either picture may be null.
void DrawClientArea(const TForm1& form, SceneRenderer& renderer, const RgbaImage* under,
                    const RgbaImage* over);

}  // namespace quadrop
