#pragma once

#include <glm/vec4.hpp>

#include "core/scene/picture.h"

namespace quadrop {

enum class BlendingMode { bmOpaque, bmTransparency, bmAdditive };

// Front-face looks of a cube or an overlay. Objects own their material by value: assigning one
// object's material to another copies it, and later changes reach only one of them.
struct Material {
  glm::vec4 Ambient{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 Diffuse{0.8f, 0.8f, 0.8f, 1.0f};
  glm::vec4 Specular{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 Emission{0.0f, 0.0f, 0.0f, 1.0f};
  float Shininess = 0.0f;
  quadrop::BlendingMode BlendingMode = BlendingMode::bmOpaque;
  quadrop::Picture Texture;

  bool operator==(const Material&) const = default;
};

}  // namespace quadrop
