/*
 * Flattens a scene tree into lists: the objects a view draws, in drawing order, and the lights
 * with their positions. Both walks start at the root's local matrix and multiply each visible
 * child's local matrix onto its parent's world matrix. The lists hold plain pointers into the
 * scene, so they are usable only while its objects live.
 */
#include "render/gl/draw_order.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace quadrop {
namespace {

// An object without a material counts as opaque.
bool IsBlended(const SceneObject& object) {
  const Material* material = MaterialOf(object);
  return material != nullptr && material->BlendingMode != BlendingMode::bmOpaque;
}

bool Draws(const SceneObject& object) {
  return object.Kind() == ObjectKind::Cube || object.Kind() == ObjectKind::HudSprite;
}

struct Placed {
  const SceneObject* Object;
  glm::mat4 World;
  float DistanceSquared;
};

// Distance is compared among siblings only: a blended grandchild under an opaque child is listed
// in that child's turn, ahead of this object's blended children.
void AddSubtree(const SceneObject& object, const glm::mat4& world, const glm::vec3& eye,
                std::vector<DrawItem>& out) {
  if (Draws(object)) out.push_back({&object, world});

  std::vector<Placed> blended;
  for (const SceneObject* child : object.Children()) {
    if (!child->Visible) continue;
    const glm::mat4 child_world = world * child->LocalMatrix();
    if (!IsBlended(*child)) {
      AddSubtree(*child, child_world, eye, out);
      continue;
    }
    // Column 3 holds the child's origin in the world. Squares sort like distances: with the eye at
    // z = 10, origins at z = 0 and z = 5 give 100 and 25, so the first goes first.
    const glm::vec3 offset = glm::vec3(child_world[3]) - eye;
    blended.push_back({child, child_world, glm::dot(offset, offset)});
  }
  // Stable, so children at the same distance keep their tree order.
  std::stable_sort(blended.begin(), blended.end(), [](const Placed& a, const Placed& b) {
    return a.DistanceSquared > b.DistanceSquared;
  });
  for (const Placed& child : blended)
    AddSubtree(*child.Object, child.World, eye, out);
}

void AddLights(const SceneObject& object, const glm::mat4& world, std::vector<PlacedLight>& out) {
  if (object.Kind() == ObjectKind::Light) {
    out.push_back({static_cast<const LightSource*>(&object), glm::vec3(world[3])});
  }
  for (const SceneObject* child : object.Children()) {
    if (child->Visible) AddLights(*child, world * child->LocalMatrix(), out);
  }
}

}  // namespace

std::vector<DrawItem> DrawOrder(const SceneObject& root, const glm::vec3& eye) {
  std::vector<DrawItem> items;
  if (root.Visible) AddSubtree(root, root.LocalMatrix(), eye, items);
  return items;
}

std::vector<PlacedLight> SceneLights(const SceneObject& root) {
  std::vector<PlacedLight> lights;
  if (root.Visible) AddLights(root, root.LocalMatrix(), lights);
  return lights;
}

}  // namespace quadrop
