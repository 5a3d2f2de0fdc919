#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "core/scene/scene_objects.h"

namespace quadrop {

// One object to draw, with its place in the world.
struct DrawItem {
  const SceneObject* Object = nullptr;
  glm::mat4 World{1.0f};
};

// The order in which a view draws its scene, seen from `eye`. At every object its visible
// children go in two passes: first the opaque ones and those that draw nothing (pivots, lights,
// cameras) in tree order, then the blended ones farthest first, each with its whole subtree.
// Invisible objects are left out with everything below them. Only objects that draw something
// (cubes and overlay sprites) are listed.
std::vector<DrawItem> DrawOrder(const SceneObject& root, const glm::vec3& eye);

// A light that shines on the scene, with its world position.
struct PlacedLight {
  const LightSource* Light = nullptr;
  glm::vec3 Position{0.0f};
};

// The visible lights of the scene in tree order (a hidden light or a light under a hidden pivot
// is switched off).
std::vector<PlacedLight> SceneLights(const SceneObject& root);

}  // namespace quadrop
