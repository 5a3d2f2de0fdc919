#pragma once

#include <glm/vec4.hpp>

#include "core/scene/material.h"
#include "core/scene/scene_object.h"

namespace quadrop {

// A closed box centred on its position.
class Cube final : public SceneObject {
 public:
  explicit Cube(std::string name) : SceneObject(ObjectKind::Cube, std::move(name)) {}
  float CubeWidth = 1.0f;
  float CubeHeight = 1.0f;
  float CubeDepth = 1.0f;
  quadrop::Material Material;
};

// Draws nothing; places its children.
class Pivot final : public SceneObject {
 public:
  explicit Pivot(std::string name) : SceneObject(ObjectKind::Pivot, std::move(name)) {}
};

// A white point light shining in all directions, without attenuation.
class LightSource final : public SceneObject {
 public:
  explicit LightSource(std::string name) : SceneObject(ObjectKind::Light, std::move(name)) {}
  glm::vec4 Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 Ambient{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 Specular{0.0f, 0.0f, 0.0f, 1.0f};
};

// The eye of a view. With a target it looks at the target's position; otherwise along its
// Direction. Its lens settings give the projection.
class Camera final : public SceneObject {
 public:
  explicit Camera(std::string name) : SceneObject(ObjectKind::Camera, std::move(name)) {}
  const SceneObject* TargetObject = nullptr;
  float FocalLength = 50.0f;
  float DepthOfView = 100.0f;
  float SceneScale = 1.0f;
  float NearPlaneBias = 1.0f;
};

// A picture rectangle in view pixels, over the 3D content. Position x and y are the centre's
// pixels from the view's top-left corner; z only orders the drawing.
class HudSprite final : public SceneObject {
 public:
  explicit HudSprite(std::string name) : SceneObject(ObjectKind::HudSprite, std::move(name)) {}
  float Width = 16.0f;
  float Height = 16.0f;
  quadrop::Material Material;
};

// The material an object draws with, or null for objects that draw nothing themselves.
inline const Material* MaterialOf(const SceneObject& object) {
  if (object.Kind() == ObjectKind::Cube) return &static_cast<const Cube&>(object).Material;
  if (object.Kind() == ObjectKind::HudSprite) {
    return &static_cast<const HudSprite&>(object).Material;
  }
  return nullptr;
}

}  // namespace quadrop
