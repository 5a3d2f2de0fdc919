#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/rgba_image.h"
#include "platform/scene/scene.h"

namespace quadrop {

// The two full-client pictures painted outside the scenes: the side panel under the views and
// the close question over them.
enum class ClientLayer { Under, Over };

// Draws a scene through a view's camera into the view's rectangle. Needs a current OpenGL 3.3
// core context (through libepoxy). It reads the scene and changes nothing in it.
class SceneRenderer {
 public:
  // Throws std::runtime_error when the shaders cannot be built in the current context.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // `client_height` is the height of the framebuffer, to place the view (top-left origin).
  void DrawView(const SceneViewer& viewer, const Scene& scene, int client_height);

  // Lays an RGBA picture over the client area from its top-left corner, blended by its own alpha.
  // The picture stays on the GPU between calls and is sent again only when its pixels change.
  void DrawClientImage(ClientLayer layer, const RgbaImage& image, int client_height);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quadrop
