#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "core/controls.h"
#include "core/pixel_rect.h"
#include "core/rgba_image.h"
#include "core/scene/scene.h"
#include "render/gl/texture_framebuffer.h"
#include "render/gl/view_draw_list.h"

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
  // Draws a listed view, but only its pixels inside `region` (client pixels); the rest of the
  // framebuffer stays as it was. Within the region the pixels are those of a whole drawing.
  void DrawView(const ViewDrawList& view, const PixelRect& region, int client_height);

  // Fills `region` (client pixels) of the current framebuffer with one colour.
  void FillRegion(const PixelRect& region, const glm::vec4& color, int client_height);

  // The two full-client pictures: SetClientImage takes one (null for none), keeps it on the GPU,
  // sent again only where its pixels change, and tells which part of the client area shows
  // differently because of it (empty when nothing); DrawClientImage lays it over `region` of the
  // current framebuffer from the client's top-left corner, blended by its own alpha.
  PixelRect SetClientImage(ClientLayer layer, const RgbaImage* image);
  void DrawClientImage(ClientLayer layer, const PixelRect& region, int client_height);

  // Draws once, out of sight, everything the game's frames draw, including a pixel copied into
  // the current framebuffer, so that the driver has prepared its programs for them before the
  // game's clock starts: the first frame of each kind would otherwise take tens of milliseconds.
  void WarmUp();
  // Sends every built-in picture to the GPU now, its look known: the first showing of one would
  // otherwise send it within a tick's turn (tens of milliseconds for the largest in a browser,
  // four times that on a phone's processor).
  void SendPictures();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quadrop
