/*
 * Computes a camera's frustum and view matrix from its lens and its place in the world. FrustumFor
 * scales by the longer side of the view, and ProjectionMatrix turns the half extents into a
 * symmetric frustum. ViewMatrix settles the forward direction first, because up is derived from
 * it.
 */
#include "render/gl/view_projection.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace quadrop {
namespace {

constexpr float kPixelsPerInch = 96.0f;
constexpr float kMillimetresPerInch = 25.4f;

// Any unit vector perpendicular to `axis`.
glm::vec3 AnyPerpendicular(const glm::vec3& axis) {
  // The trial axis must not be nearly parallel to the given one, or the subtraction below would
  // leave almost nothing to normalise.
  const glm::vec3 trial = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(trial - glm::dot(trial, axis) * axis);
}

}  // namespace

ViewFrustum FrustumFor(const Camera& camera, int width, int height) {
  ViewFrustum f;
  const float m = static_cast<float>(std::max(width, height));
  if (m <= 0.0f) return f;
  // Kept in single precision throughout: the framing relies on these exact float values.
  f.Near =
      camera.FocalLength * 2.0f * kPixelsPerInch / (kMillimetresPerInch * m) * camera.NearPlaneBias;
  f.Far = f.Near + camera.DepthOfView;
  // At 800 x 600 with a SceneScale of 1 this gives 800 / 1600 = 0.5, and 0.375 for the height.
  f.HalfWidth = static_cast<float>(width) / (2.0f * m * camera.SceneScale);
  f.HalfHeight = static_cast<float>(height) / (2.0f * m * camera.SceneScale);
  return f;
}

glm::mat4 ProjectionMatrix(const ViewFrustum& f) {
  return glm::frustum(-f.HalfWidth, f.HalfWidth, -f.HalfHeight, f.HalfHeight, f.Near, f.Far);
}

glm::vec3 EyePosition(const Camera& camera) {
  return camera.WorldPosition();
}

glm::mat4 ViewMatrix(const Camera& camera) {
  const glm::mat4 world = camera.WorldMatrix();
  const glm::vec3 eye(world[3]);
  glm::vec3 forward = camera.TargetObject != nullptr ? camera.TargetObject->WorldPosition() - eye
                                                     : glm::vec3(world[2]);
  // A target at the camera's own position gives no direction, and normalising a zero vector would
  // fill the matrix with NaN.
  if (glm::length(forward) <= 0.0f) forward = glm::vec3(0, 0, -1);
  forward = glm::normalize(forward);
  glm::vec3 up = glm::vec3(world[1]);
  up -= glm::dot(up, forward) * forward;
  // Looking straight along its own up axis leaves the camera no usable up, so another
  // perpendicular is taken.
  up = glm::length(up) > 1e-6f ? glm::normalize(up) : AnyPerpendicular(forward);
  return glm::lookAt(eye, eye + forward, up);
}

}  // namespace quadrop
