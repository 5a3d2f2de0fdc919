#pragma once

#include "core/client_window.h"
#include "core/pixel_rect.h"
#include "core/rgba_image.h"
#include "render/gl/scene_renderer.h"
#include "render/gl/view_draw_list.h"

namespace quadrop {

// Draws the main window's client area into the current framebuffer: black, then the picture
// `under` (the side panel, with alpha), the playfield view and, when shown, the preview view,
// then the picture `over` (the close question). Either picture may be null.
void DrawClientArea(const ClientWindow& window, SceneRenderer& renderer, const RgbaImage* under,
                    const RgbaImage* over);

// Draws the part `region` (client pixels) of a client area the same way, with the pictures the
// renderer holds; the rest of the framebuffer stays as it was.
void DrawClientRegion(const ClientFrame& frame, SceneRenderer& renderer, const PixelRect& region);

}  // namespace quadrop
