#include "platform/sdl/frame_fingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace quadrop {
namespace {

// FNV-1a, fed field by field.
class Digest {
 public:
  template <class T>
  void AddValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    AddBytes(bytes, sizeof(T));
  }
  void AddText(const std::string& text) {
    AddValue(text.size());
    AddBytes(text.data(), text.size());
  }
  void AddControl(const Control& control) {
    AddValue(control.Visible);
    AddValue(control.Left);
    AddValue(control.Top);
    AddValue(control.Width);
    AddValue(control.Height);
  }
  void AddMaterial(const Material& m) {
    AddValue(m.Ambient);
    AddValue(m.Diffuse);
    AddValue(m.Specular);
    AddValue(m.Emission);
    AddValue(m.Shininess);
    AddValue(m.BlendingMode);
    AddValue(m.Texture);
  }
  void AddObject(const SceneObject& object) {
    AddValue(object.Visible);
    AddValue(object.Position);
    AddValue(object.Direction());
    AddValue(object.Up());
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
    for (const SceneObject* child : object.Children())
      AddObject(*child);
  }
  uint64_t Value() const { return hash_; }

 private:
  void AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t k = 0; k < size; ++k) {
      hash_ ^= bytes[k];
      hash_ *= 0x100000001b3ULL;
    }
  }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

uint64_t ControlsFingerprint(const TForm1& form) {
  Digest digest;
  for (const Label* label :
       {&form.Label4, &form.Label6, &form.Label8, &form.Label9, &form.Label10, &form.Label11}) {
    digest.AddControl(*label);
    digest.AddText(label->Caption);
  }
  for (const Image* image : {&form.Image1, &form.Image2, &form.Image3, &form.Image4, &form.Image5})
    digest.AddControl(*image);
  for (const Bevel* bevel : {&form.Bevel1, &form.Bevel2, &form.Bevel3, &form.Bevel4})
    digest.AddControl(*bevel);
  for (const Button* button : {&form.Button1, &form.Button6}) {
    digest.AddControl(*button);
    digest.AddText(button->Caption);
  }
  return digest.Value();
}

uint64_t ScenesFingerprint(const TForm1& form) {
  Digest digest;
  digest.AddControl(form.GLSceneViewer1);
  digest.AddControl(form.GLSceneViewer2);
  // A hidden view's scene may change without anything to see (the preview spins on behind
  // the intro).
  if (form.GLSceneViewer1.Visible) digest.AddObject(form.GLScene1.Root());
  if (form.GLSceneViewer2.Visible) digest.AddObject(form.GLScene2.Root());
  return digest.Value();
}

}  // namespace quadrop
