#pragma once

#include <optional>

#include "core/client_window.h"
#include "core/rgba_image.h"
#include "render/gl/pixel_regions.h"
#include "render/gl/scene_renderer.h"
#include "render/gl/texture_framebuffer.h"
#include "render/gl/view_draw_list.h"

namespace quadrop {

// The client area of the game window, kept between frames in a framebuffer of its own. A frame
// first works out which parts of it no longer show what the form holds (at rest only the
// spinning preview), then draws just those; the window presents them from there. Needs the
// renderer's OpenGL context to be current.
class ClientComposer {
 public:
  ClientComposer(SceneRenderer& renderer, int width, int height);

  // Takes a new picture for a layer (null for none); the parts of the client area it changes
  // are drawn with the next frame.
  void SetClientImage(ClientLayer layer, const RgbaImage* image);

  // What the next frame has to draw for `form`; an empty region when the framebuffer already
  // shows it.
  struct Plan {
    ClientFrame Frame;
    PixelRegion Region;
  };
  Plan PlanFrame(const ClientWindow& window) const;
  // Draws what the plan says; afterwards the framebuffer shows the form as it was planned.
  void Draw(Plan plan);

  const TextureFramebuffer& Framebuffer() const { return framebuffer_; }

 private:
  // The form's views as lists, those that did not change since the last frame taken over from it.
  ClientFrame ListFrame(const ClientWindow& window) const;
  const ViewDrawList* DrawnView(const SceneViewer& viewer) const;

  SceneRenderer& renderer_;
  TextureFramebuffer framebuffer_;
  std::optional<ClientFrame> drawn_;
  PixelRegion pending_;
};

}  // namespace quadrop
