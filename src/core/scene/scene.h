#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/scene_objects.h"

namespace quadrop {

// A scene owns its objects for its whole life; nothing is ever removed from it.
class Scene {
 public:
  explicit Scene(std::string name) : root_(ObjectKind::Root, std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& Root() { return root_; }
  const SceneObject& Root() const { return root_; }

  // Creates an object owned by this scene and appends it as the last child of `parent`.
  template <class T>
  T& Create(std::string name, SceneObject& parent) {
    auto object = std::make_unique<T>(std::move(name));
    T& ref = *object;
    objects_.push_back(std::move(object));
    parent.AddChild(ref);
    return ref;
  }

  // Creates an object owned by this scene that has no parent yet.
  template <class T>
  T& CreateDetached(std::string name) {
    auto object = std::make_unique<T>(std::move(name));
    T& ref = *object;
    objects_.push_back(std::move(object));
    return ref;
  }

 private:
  SceneObject root_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace quadrop
