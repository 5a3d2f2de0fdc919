#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace quadrop {

enum class ObjectKind { Root, Cube, Pivot, Light, Camera, HudSprite };

// A node of a scene: visibility, a parent and ordered children, a position in the parent's frame
// and an orientation held as two unit vectors plus three stored angles.
class SceneObject {
 public:
  SceneObject(ObjectKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  virtual ~SceneObject() = default;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }

  bool Visible = true;
  glm::vec3 Position{0.0f, 0.0f, 0.0f};

  const std::vector<SceneObject*>& Children() const { return children_; }
  // Appends `child` as the last child of this object.
  void AddChild(SceneObject& child);

  const glm::vec3& Direction() const { return direction_; }
  const glm::vec3& Up() const { return up_; }
  // Replaces one coordinate (0 x, 1 y, 2 z); the vector is renormalised and the other one made
  // perpendicular to it again. The stored angles stay as they are.
  void SetDirectionCoordinate(int axis, float value);
  void SetUpCoordinate(int axis, float value);
  // Sets both vectors at once, as given (used when objects are created).
  void SetOrientation(const glm::vec3& direction, const glm::vec3& up) {
    direction_ = direction;
    up_ = up;
  }

  float PitchAngle() const { return pitch_; }
  float RollAngle() const { return roll_; }
  float TurnAngle() const { return turn_; }
  void SetPitchAngle(float degrees);
  void SetRollAngle(float degrees);
  void SetTurnAngle(float degrees);
  // Turns the object about its own up axis; a positive angle moves its front to the viewer's left.
  void Turn(float degrees);

  // Local axes: x = Up × Direction, y = Up, z = Direction, then translation by Position.
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;

  // Angles are kept in -180..180; both -180 and 180 stay as they are.
  static float NormalizeAngle(float degrees);

 private:
  static void SetCoordinate(glm::vec3& changed, glm::vec3& other, int axis, float value);

  ObjectKind kind_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  glm::vec3 direction_{0.0f, 0.0f, 1.0f};
  glm::vec3 up_{0.0f, 1.0f, 0.0f};
  float pitch_ = 0.0f;
  float roll_ = 0.0f;
  float turn_ = 0.0f;
};

}  // namespace quadrop
