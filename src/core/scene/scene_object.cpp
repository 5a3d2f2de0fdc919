/*
 * Orients scene objects by rotating two vectors and combines these with positions into matrices
 * along the parent chain. The angle setters rotate by the difference from the stored angle, so the
 * result depends on the order of calls. Turn and the coordinate setters change the vectors but
 * leave the stored angles alone.
 */
#include "core/scene/scene_object.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/rotate_vector.hpp>

namespace quadrop {
namespace {

glm::vec3 Rotated(const glm::vec3& v, float degrees, const glm::vec3& axis) {
  return glm::normalize(glm::rotate(v, glm::radians(degrees), glm::normalize(axis)));
}

}  // namespace

void SceneObject::AddChild(SceneObject& child) {
  child.parent_ = this;
  children_.push_back(&child);
}

float SceneObject::NormalizeAngle(float degrees) {
  // Whole turns are dropped first, then one more is added or taken if needed: 270 becomes -90,
  // while 540 becomes 180 and stays.
  float y = degrees - 360.0f * std::trunc(degrees / 360.0f);
  if (y > 180.0f) {
    y -= 360.0f;
  } else if (y < -180.0f) {
    y += 360.0f;
  }
  return y;
}

void SceneObject::SetPitchAngle(float degrees) {
  if (degrees == pitch_) return;
  // The axis is taken before direction_ changes, so both vectors turn about the same line and keep
  // their angle to each other.
  const glm::vec3 axis = glm::cross(direction_, up_);
  direction_ = Rotated(direction_, degrees - pitch_, axis);
  up_ = Rotated(up_, degrees - pitch_, axis);
  pitch_ = NormalizeAngle(degrees);
}

void SceneObject::SetRollAngle(float degrees) {
  if (degrees == roll_) return;
  up_ = Rotated(up_, degrees - roll_, direction_);
  roll_ = NormalizeAngle(degrees);
}

void SceneObject::SetTurnAngle(float degrees) {
  if (degrees == turn_) return;
  direction_ = Rotated(direction_, degrees - turn_, up_);
  turn_ = NormalizeAngle(degrees);
}

void SceneObject::Turn(float degrees) {
  direction_ = Rotated(direction_, -degrees, up_);
}

void SceneObject::SetCoordinate(glm::vec3& changed, glm::vec3& other, int axis, float value) {
  // Normalising afterwards can alter the value just set: x = 1 on (0, 0, 1) gives about (0.71, 0,
  // 0.71).
  changed[axis] = value;
  const float length = glm::length(changed);
  if (length > 0.0f) changed /= length;
  // Keep the other vector perpendicular; when it lies along the changed one there is no
  // direction to keep, and it stays as it was until a later setting defines it.
  const glm::vec3 perpendicular = other - glm::dot(other, changed) * changed;
  const float rest = glm::length(perpendicular);
  if (rest > 1e-6f) other = perpendicular / rest;
}

void SceneObject::SetDirectionCoordinate(int axis, float value) {
  SetCoordinate(direction_, up_, axis, value);
}

void SceneObject::SetUpCoordinate(int axis, float value) {
  SetCoordinate(up_, direction_, axis, value);
}

glm::mat4 SceneObject::LocalMatrix() const {
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(glm::cross(up_, direction_), 0.0f);
  m[1] = glm::vec4(up_, 0.0f);
  m[2] = glm::vec4(direction_, 0.0f);
  m[3] = glm::vec4(Position, 1.0f);
  return m;
}

glm::mat4 SceneObject::WorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point passes through the nearest parent first and
  // the topmost last.
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
    m = p->LocalMatrix() * m;
  return m;
}

glm::vec3 SceneObject::WorldPosition() const {
  return glm::vec3(WorldMatrix()[3]);
}

}  // namespace quadrop
