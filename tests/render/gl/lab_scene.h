#pragma once

#include "core/controls.h"
#include "core/scene/scene.h"
#include "render_fixture.h"

namespace quadrop::testing {

// A small hand-made scene in the playfield's set-up: a camera at (0, 0, 13) looking at the origin,
// the white light at (0, 0, 5) and a 600 x 600 black view at the client's top-left.
class LabScene {
 public:
  LabScene() {
    light.Position = {0.0f, 0.0f, 5.0f};
    camera.Position = {0.0f, 0.0f, 13.0f};
    camera.TargetObject = &target;
    camera.SceneScale = 0.95f;
    viewer.Width = 600;
    viewer.Height = 600;
    viewer.Camera = &camera;
  }

  // A cube whose colour is exactly `emission`: no ambient or diffuse light reaches it.
  Cube& AddFlatCube(const char* name, glm::vec3 position, glm::vec3 size, glm::vec3 emission,
                    BlendingMode mode = BlendingMode::bmOpaque, float alpha = 1.0f) {
    Cube& cube = scene.Create<Cube>(name, scene.Root());
    cube.Position = position;
    cube.CubeWidth = size.x;
    cube.CubeHeight = size.y;
    cube.CubeDepth = size.z;
    cube.Material.Emission = glm::vec4(emission, 1.0f);
    cube.Material.Ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    cube.Material.Diffuse = {0.0f, 0.0f, 0.0f, alpha};
    cube.Material.BlendingMode = mode;
    return cube;
  }

  HudSprite& AddSprite(const char* name, glm::vec3 position, float width, float height,
                       Picture picture, BlendingMode mode, float alpha) {
    HudSprite& sprite = scene.Create<HudSprite>(name, scene.Root());
    sprite.Position = position;
    sprite.Width = width;
    sprite.Height = height;
    sprite.Material.Texture = picture;
    sprite.Material.BlendingMode = mode;
    sprite.Material.Diffuse.a = alpha;
    return sprite;
  }

  RgbaImage Draw() {
    OffscreenClientArea& area = Offscreen();
    area.Context().MakeCurrent();
    area.Renderer().DrawView(viewer, scene, area.Context().Height());
    return area.Context().ReadPixels();
  }

  Scene scene{"lab"};
  LightSource& light = scene.Create<LightSource>("light", scene.Root());
  Pivot& target = scene.Create<Pivot>("target", scene.Root());
  Camera& camera = scene.Create<Camera>("camera", scene.Root());
  SceneViewer viewer;
};

}  // namespace quadrop::testing
