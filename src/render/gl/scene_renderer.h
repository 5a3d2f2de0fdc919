#pragma once

#include "platform/controls.h"
#include "platform/scene/scene.h"

namespace quadrop {

// Draws a scene through a view's camera into the view's rectangle. Needs a current OpenGL 3.3
// core context (through libepoxy). It reads the scene and changes nothing in it.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // `client_height` is the height of the framebuffer, to place the view (top-left origin).
  void DrawView(const SceneViewer& viewer, const Scene& scene, int client_height);
};

}  // namespace quadrop
