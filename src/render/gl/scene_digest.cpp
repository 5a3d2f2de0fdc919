/*
 * Folds the state of a view and its scene into one running 64-bit hash. Fields pass through
 * AddBytes, which cuts them into words for Mix, and Mix updates hash_. The order of the calls
 * counts: the same values fed in another order generally give another digest.
 */
#include "render/gl/scene_digest.h"

namespace quadrop {

void Digest::AddText(std::string_view text) {
  // The length goes first, so that "ab" then "c" is not fed like "a" then "bc".
  AddValue(text.size());
  AddBytes(text.data(), text.size());
}

void Digest::AddControl(const Control& control) {
  AddValue(control.Visible);
  AddValue(control.Left);
  AddValue(control.Top);
  AddValue(control.Width);
  AddValue(control.Height);
}

void Digest::AddMaterial(const Material& m) {
  AddValue(m.Ambient);
  AddValue(m.Diffuse);
  AddValue(m.Specular);
  AddValue(m.Emission);
  AddValue(m.Shininess);
  AddValue(m.BlendingMode);
  AddText(m.Texture.File);
}

void Digest::AddObject(const SceneObject& object) {
  AddValue(object.Visible);
  AddValue(object.Position);
  AddValue(object.Direction());
  AddValue(object.Up());
  // The casts are unchecked: Kind must name the object's real type. A field left out here can
  // change without changing the digest.
  switch (object.Kind()) {
    case ObjectKind::Cube: {
      const auto& cube = static_cast<const Cube&>(object);
      AddValue(cube.CubeWidth);
      AddValue(cube.CubeHeight);
      AddValue(cube.CubeDepth);
      AddMaterial(cube.Material);
      break;
    }
    case ObjectKind::HudSprite: {
      const auto& sprite = static_cast<const HudSprite&>(object);
      AddValue(sprite.Width);
      AddValue(sprite.Height);
      AddMaterial(sprite.Material);
      break;
    }
    case ObjectKind::Camera: {
      const auto& camera = static_cast<const Camera&>(object);
      AddValue(camera.FocalLength);
      AddValue(camera.DepthOfView);
      AddValue(camera.SceneScale);
      AddValue(camera.NearPlaneBias);
      AddValue(camera.TargetObject);
      break;
    }
    case ObjectKind::Light: {
      const auto& light = static_cast<const LightSource&>(object);
      AddValue(light.Diffuse);
      AddValue(light.Ambient);
      AddValue(light.Specular);
      break;
    }
    case ObjectKind::Root:
    case ObjectKind::Pivot:
      break;
  }
  // Children are fed even when their parent is hidden.
  for (const SceneObject* child : object.Children())
    AddObject(*child);
}

// Eight bytes a step: the window digests its scenes at every frame.
void Digest::AddBytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t k = 0;
  for (; k + 8 <= size; k += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + k, 8);
    Mix(word);
  }
  // The last 1 to 7 bytes go in zero-padded, with their count in the top byte, which they leave
  // free on a little-endian machine. 13 bytes make one full word, then a word of 5 bytes marked
  // with 5.
  if (k < size) {
    uint64_t rest = 0;
    std::memcpy(&rest, bytes + k, size - k);
    Mix(rest ^ (static_cast<uint64_t>(size - k) << 56));
  }
}

void Digest::Mix(uint64_t word) {
  // Multiplying carries differences only towards the high bits; the shift below brings them back
  // down.
  hash_ = (hash_ ^ word) * 0xff51afd7ed558ccdULL;
  hash_ ^= hash_ >> 29;
}

uint64_t ViewDigest(const SceneViewer& viewer, const Scene& scene) {
  Digest digest;
  digest.AddControl(viewer);
  digest.AddValue(viewer.Background);
  digest.AddValue(viewer.Camera);
  if (viewer.Visible) digest.AddObject(scene.Root());
  return digest.Value();
}

}  // namespace quadrop
