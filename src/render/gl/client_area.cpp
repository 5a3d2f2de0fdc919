/*
 * Draws the client area back to front, whole or in part. The whole is simply the largest region:
 * DrawClientArea hands both pictures to the renderer, lists the views and passes the full
 * rectangle to DrawClientRegion, which relies on the renderer holding the pictures already.
 */
#include "render/gl/client_area.h"

#include "render/gl/gl_api.h"

#include "render/gl/pixel_regions.h"

namespace quadrop {

void DrawClientArea(const ClientWindow& window, SceneRenderer& renderer, const RgbaImage* under,
                    const RgbaImage* over) {
  renderer.SetClientImage(ClientLayer::Under, under);
  renderer.SetClientImage(ClientLayer::Over, over);
  const ClientFrame frame = ListClientArea(window);
  DrawClientRegion(frame, renderer, {0, 0, frame.Width, frame.Height});
}

void DrawClientRegion(const ClientFrame& frame, SceneRenderer& renderer, const PixelRect& region) {
  const PixelRect area = Intersection(region, {0, 0, frame.Width, frame.Height});
  if (IsEmpty(area)) return;
  // One view has to enclose the whole area; where two views cover it only together, the black and
  // the lower picture are still drawn.
  bool inside_a_view = false;
  for (const ViewDrawList& view : frame.Views)
    inside_a_view = inside_a_view || Encloses(view.Rect, area);
  // A view clears its own rectangle: what lies beneath it never shows.
  if (!inside_a_view) {
    renderer.FillRegion(area, {0.0f, 0.0f, 0.0f, 1.0f}, frame.Height);
    renderer.DrawClientImage(ClientLayer::Under, area, frame.Height);
  }
  for (const ViewDrawList& view : frame.Views)
    renderer.DrawView(view, area, frame.Height);
  renderer.DrawClientImage(ClientLayer::Over, area, frame.Height);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace quadrop
