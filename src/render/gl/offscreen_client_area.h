#pragma once

#include <memory>

#include "core/client_window.h"
#include "core/rgba_image.h"
#include "render/gl/offscreen_context.h"
#include "render/gl/scene_renderer.h"

namespace quadrop {

// The main window's client area drawn without a window: an offscreen context of the client's
// size, which the window gives, and a renderer living in it. Throws std::runtime_error when no
// OpenGL 3.3 is available.
class OffscreenClientArea {
 public:
  OffscreenClientArea(int width, int height);
  ~OffscreenClientArea();
  OffscreenClientArea(const OffscreenClientArea&) = delete;
  OffscreenClientArea& operator=(const OffscreenClientArea&) = delete;

  // Draws the client area of `form` and reads it back, top row first. The image stays valid
  // until the next Draw.
  const RgbaImage& Draw(const ClientWindow& window, const RgbaImage* under = nullptr,
                        const RgbaImage* over = nullptr);

  SceneRenderer& Renderer() { return *renderer_; }
  OffscreenContext& Context() { return context_; }

 private:
  OffscreenContext context_;
  std::unique_ptr<SceneRenderer> renderer_;
  RgbaImage frame_;
};

}  // namespace quadrop
