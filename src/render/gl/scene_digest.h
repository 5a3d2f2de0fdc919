#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/controls.h"
#include "core/scene/scene.h"

namespace quadrop {

// A 64-bit digest of what the window shows, fed field by field. Two states drawn alike give the
// same digest; a digest that stays the same spares the work of finding out what changed.
class Digest {
 public:
  template <class T>
  void AddValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    AddBytes(bytes, sizeof(T));
  }
  void AddText(std::string_view text);
  void AddControl(const Control& control);
  void AddMaterial(const Material& m);
  // The object and everything below it.
  void AddObject(const SceneObject& object);
  uint64_t Value() const { return hash_; }

 private:
  void AddBytes(const void* data, size_t size);
  void Mix(uint64_t word);

  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Everything a view draws from: the viewer's place, visibility, background and camera and, when
// it is shown, every object of its scene. A hidden view's scene may change without anything to
// see (the preview spins on behind the intro).
uint64_t ViewDigest(const SceneViewer& viewer, const Scene& scene);

}  // namespace quadrop
