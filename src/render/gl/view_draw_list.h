#pragma once

#include <array>
#include <utility>

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/client_window.h"
#include "core/controls.h"
#include "core/pixel_rect.h"
#include "core/scene/scene.h"

namespace quadrop {

// One object a view draws: where it stands, the part of the client area it can touch, and
// everything else that decides its pixels (a copy, so that two lists can be compared after the
// scene has moved on).
struct ViewItem {
  const SceneObject* Object = nullptr;
  glm::vec3 Position{0.0f};  // in its parent's frame; a sprite's centre in view pixels
  glm::mat4 World{1.0f};
  PixelRect Box;         // client pixels; no pixel outside it changes when the object is drawn
  glm::vec3 Size{0.0f};  // a cube's width, height and depth; a sprite's width and height
  Material Look;

  bool operator==(const ViewItem&) const = default;
};

// A light as a view lights its scene with it.
struct ViewLight {
  glm::vec3 Position{0.0f};
  glm::vec4 Ambient{0.0f};
  glm::vec4 Diffuse{0.0f};
  glm::vec4 Specular{0.0f};

  bool operator==(const ViewLight&) const = default;
};

// Everything a view draws, in drawing order, as it stands between two handlers.
struct ViewDrawList {
  const SceneViewer* Viewer = nullptr;
  PixelRect Rect;  // the view in client pixels
  glm::vec4 Background{0.0f, 0.0f, 0.0f, 1.0f};
  bool HasCamera = false;
  glm::mat4 View{1.0f};
  glm::mat4 ViewProjection{1.0f};
  glm::vec3 TowardsViewer{0.0f};
  std::vector<ViewLight> Lights;
  std::vector<ViewItem> Items;
  // The viewer's and scene's digest (ViewDigest) when the list was made, or 0 when not taken.
  uint64_t Digest = 0;

  // Whether everything but the items is the same: the view's place, background, camera and lights.
  bool SameSetting(const ViewDrawList& other) const;
};

// The draw list of a view showing `scene`.
ViewDrawList ListView(const SceneViewer& viewer, const Scene& scene);

// The client area of the main window as its views show it: the visible views in drawing order.
struct ClientFrame {
  int Width = 0;
  int Height = 0;
  std::vector<ViewDrawList> Views;
};

ClientFrame ListClientArea(const ClientWindow& window);

}  // namespace quadrop
