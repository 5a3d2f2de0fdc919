/*
 * Turns the window's visible views into plain lists of what to draw: matrices, lights, and objects
 * in drawing order, each with the pixel box it can touch. ListClientArea calls ListView for a
 * visible view, which in turn calls ItemOf for each object that DrawOrder returns. Boxes err on
 * the large side, and where no bound can be computed they become the whole view. Positions, sizes
 * and materials are copied, but the viewer and the objects are kept as pointers and must outlive
 * their use.
 */
#include "render/gl/view_draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl/draw_order.h"
#include "render/gl/pixel_regions.h"
#include "render/gl/view_projection.h"

namespace quadrop {
namespace {

// Rasterisation may reach a little past the exact outline (snapping, wide edges): boxes are
// widened by this much on every side.
constexpr int kBoxMargin = 2;

// Unpacks red, green and blue from bits 16, 8 and 0 and makes the colour opaque; higher bits are
// ignored. 0xFF8000 gives about (1, 0.502, 0, 1).
glm::vec4 ColorOf(PanelColor color) {
  return {static_cast<float>((color >> 16) & 0xFF) / 255.0f,
          static_cast<float>((color >> 8) & 0xFF) / 255.0f,
          static_cast<float>(color & 0xFF) / 255.0f, 1.0f};
}

PixelRect Widened(float left, float top, float right, float bottom) {
  const int x = static_cast<int>(std::floor(left)) - kBoxMargin;
  const int y = static_cast<int>(std::floor(top)) - kBoxMargin;
  return {x, y, static_cast<int>(std::ceil(right)) + kBoxMargin - x,
          static_cast<int>(std::ceil(bottom)) + kBoxMargin - y};
}

// The client pixels a box of the given size can cover once projected; the whole view when part
// of it lies at or behind the eye, where the projection does not bound it.
PixelRect CubeBox(const glm::mat4& model, const glm::mat4& view_projection, const PixelRect& view) {
  const glm::mat4 to_clip = view_projection * model;
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  // The three bits of the counter pick the signs of x, y and z: corner 5 (binary 101) is (0.5,
  // -0.5, 0.5).
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f, 1.0f);
    const glm::vec4 clip = to_clip * local;
    // The negated test also sends a NaN to the fallback. Only when all eight corners lie in front
    // of the eye do their projections bound the whole box.
    if (!(clip.w > 1e-4f)) return view;
    const float x = static_cast<float>(view.X) + (clip.x / clip.w + 1.0f) * 0.5f * view.Width;
    // Clip space points up and client rows count down, hence 1 - y: in a view at Y 100 with height
    // 200, y/w = 0.5 lands on 100 + 0.5 * 0.5 * 200 = 150.
    const float y = static_cast<float>(view.Y) + (1.0f - clip.y / clip.w) * 0.5f * view.Height;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // A NaN coordinate loses the comparisons in min and max, so if all corners give NaN the bounds
  // still hold their infinite start values and are caught here.
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom)) {
    return view;
  }
  return Intersection(Widened(left, top, right, bottom), view);
}

PixelRect SpriteBox(const HudSprite& sprite, const PixelRect& view) {
  const float left = static_cast<float>(view.X) + sprite.Position.x - sprite.Width / 2.0f;
  const float top = static_cast<float>(view.Y) + sprite.Position.y - sprite.Height / 2.0f;
  const float right = left + sprite.Width;
  const float bottom = top + sprite.Height;
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom)) {
    return view;
  }
  // A negative width or height swaps the edges, so they are sorted before being widened.
  return Intersection(Widened(std::min(left, right), std::min(top, bottom), std::max(left, right),
                              std::max(top, bottom)),
                      view);
}

ViewItem ItemOf(const DrawItem& drawn, const glm::mat4& view_projection, const PixelRect& view) {
  ViewItem item;
  item.Object = drawn.Object;
  item.Position = drawn.Object->Position;
  item.World = drawn.World;
  if (drawn.Object->Kind() == ObjectKind::Cube) {
    const auto& cube = static_cast<const Cube&>(*drawn.Object);
    item.Size = {cube.CubeWidth, cube.CubeHeight, cube.CubeDepth};
    item.Look = cube.Material;
    // The size is scaled into the matrix for the box only; item.World stays unscaled, with
    // item.Size beside it.
    item.Box = CubeBox(glm::scale(drawn.World, item.Size), view_projection, view);
  } else {
    const auto& sprite = static_cast<const HudSprite&>(*drawn.Object);
    item.Size = {sprite.Width, sprite.Height, 0.0f};
    item.Look = sprite.Material;
    item.Box = SpriteBox(sprite, view);
  }
  return item;
}

}  // namespace

// Floats are compared exactly, so a tiny camera movement already counts as a different setting.
// Digest takes no part in the comparison.
bool ViewDrawList::SameSetting(const ViewDrawList& other) const {
  return Viewer == other.Viewer && Rect == other.Rect && Background == other.Background &&
         HasCamera == other.HasCamera && View == other.View &&
         ViewProjection == other.ViewProjection && TowardsViewer == other.TowardsViewer &&
         Lights == other.Lights;
}

ViewDrawList ListView(const SceneViewer& viewer, const Scene& scene) {
  ViewDrawList list;
  list.Viewer = &viewer;
  list.Rect = {viewer.Left, viewer.Top, viewer.Width, viewer.Height};
  list.Background = ColorOf(viewer.Background);
  // Without a camera or an area the list keeps its place and background but has no lights or
  // items, and HasCamera stays false.
  if (viewer.Camera == nullptr || viewer.Width <= 0 || viewer.Height <= 0) return list;

  const Camera& camera = *viewer.Camera;
  list.HasCamera = true;
  list.View = ViewMatrix(camera);
  list.ViewProjection =
      ProjectionMatrix(FrustumFor(camera, viewer.Width, viewer.Height)) * list.View;
  // glm indexes the column first, so this reads the third row of the view matrix: the direction
  // from the scene back towards the camera, in world coordinates.
  list.TowardsViewer = {list.View[0][2], list.View[1][2], list.View[2][2]};
  for (const PlacedLight& light : SceneLights(scene.Root())) {
    list.Lights.push_back(
        {light.Position, light.Light->Ambient, light.Light->Diffuse, light.Light->Specular});
  }
  for (const DrawItem& drawn : DrawOrder(scene.Root(), EyePosition(camera)))
    list.Items.push_back(ItemOf(drawn, list.ViewProjection, list.Rect));
  return list;
}

ClientFrame ListClientArea(const ClientWindow& window) {
  ClientFrame frame;
  frame.Width = window.ClientWidth();
  frame.Height = window.ClientHeight();
  for (const auto& [viewer, scene] : window.Views()) {
    if (viewer->Visible && viewer->Width > 0 && viewer->Height > 0) {
      frame.Views.push_back(ListView(*viewer, *scene));
    }
  }
  return frame;
}

}  // namespace quadrop
