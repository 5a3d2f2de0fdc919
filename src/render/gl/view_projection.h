#pragma once

#include <glm/mat4x4.hpp>

#include "core/scene/scene_objects.h"

namespace quadrop {

// The perspective frustum a camera gives a view of W x H pixels. The lens is measured as if the
// display had 96 pixels per inch, so a pixel subtends the same angle across and down and a larger
// view shows more of the scene rather than a larger picture.
struct ViewFrustum {
  float Near = 0.0f;
  float Far = 0.0f;
  float HalfWidth = 0.0f;   // at the near plane
  float HalfHeight = 0.0f;  // at the near plane
};

ViewFrustum FrustumFor(const Camera& camera, int width, int height);
glm::mat4 ProjectionMatrix(const ViewFrustum& frustum);

// Where the camera stands and where it looks, in world coordinates. With a target it looks at the
// target's position, otherwise along its own Direction; its Up is made perpendicular to the line
// of sight.
glm::vec3 EyePosition(const Camera& camera);
glm::mat4 ViewMatrix(const Camera& camera);

}  // namespace quadrop
