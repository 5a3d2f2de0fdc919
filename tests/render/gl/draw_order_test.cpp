// The order in which a view draws: opaque before blended at every level, blended farthest first,
// hidden subtrees left out, and the overlays stacked as the intro relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/scene.h"
#include "game/program.h"
#include "render/gl/draw_order.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> names;
  for (const DrawItem& item : items)
    names.push_back(item.Object->Name());
  return names;
}

Cube& AddCube(Scene& scene, SceneObject& parent, const std::string& name, BlendingMode mode,
              float z) {
  Cube& cube = scene.Create<Cube>(name, parent);
  cube.Material.BlendingMode = mode;
  cube.Position.z = z;
  return cube;
}

constexpr glm::vec3 kEye{0.0f, 0.0f, 13.0f};

TEST(DrawOrder, OpaqueAndPivotsInTreeOrderThenBlendedFarthestFirst) {
  Scene scene("scene");
  AddCube(scene, scene.Root(), "near glass", BlendingMode::bmTransparency, 2.0f);
  AddCube(scene, scene.Root(), "wall", BlendingMode::bmOpaque, 0.0f);
  Pivot& pivot = scene.Create<Pivot>("pivot", scene.Root());
  AddCube(scene, pivot, "glow", BlendingMode::bmAdditive, 0.0f);
  AddCube(scene, pivot, "block", BlendingMode::bmOpaque, 5.0f);
  AddCube(scene, scene.Root(), "far glass", BlendingMode::bmTransparency, -3.0f);
  scene.Create<LightSource>("light", scene.Root());

  // The pivot's subtree goes with the pivot, in the opaque pass, and orders its own children.
  EXPECT_EQ(Names(DrawOrder(scene.Root(), kEye)),
            (std::vector<std::string>{"wall", "block", "glow", "far glass", "near glass"}));
}

TEST(DrawOrder, BlendedChildCarriesItsSubtreeAndIsSortedAmongItsSiblings) {
  Scene scene("scene");
  AddCube(scene, scene.Root(), "front", BlendingMode::bmTransparency, 0.0f);
  Cube& back = AddCube(scene, scene.Root(), "back", BlendingMode::bmTransparency, -20.0f);
  AddCube(scene, back, "child of back", BlendingMode::bmOpaque, 30.0f);
  // A pivot's blended children are drawn with the pivot, in the first pass of its parent.
  Pivot& pivot = scene.Create<Pivot>("pivot", scene.Root());
  AddCube(scene, pivot, "under pivot", BlendingMode::bmTransparency, 0.0f);

  EXPECT_EQ(Names(DrawOrder(scene.Root(), kEye)),
            (std::vector<std::string>{"under pivot", "back", "child of back", "front"}));
}

TEST(DrawOrder, DistanceIsMeasuredInTheWorld) {
  Scene scene("scene");
  Pivot& turned = scene.Create<Pivot>("turned round", scene.Root());
  turned.SetTurnAngle(180.0f);
  // In the pivot's own frame "a" is the nearer one; turned round it is the farther.
  AddCube(scene, turned, "b", BlendingMode::bmTransparency, -3.0f);
  AddCube(scene, turned, "a", BlendingMode::bmAdditive, 5.0f);

  EXPECT_EQ(Names(DrawOrder(scene.Root(), kEye)), (std::vector<std::string>{"a", "b"}));
}

TEST(DrawOrder, InvisibleObjectsAreSkippedWithTheirSubtree) {
  Scene scene("scene");
  Pivot& hidden = scene.Create<Pivot>("hidden pivot", scene.Root());
  hidden.Visible = false;
  AddCube(scene, hidden, "under hidden pivot", BlendingMode::bmOpaque, 0.0f);
  Cube& hidden_glass = AddCube(scene, scene.Root(), "hidden glass", BlendingMode::bmAdditive, 0);
  hidden_glass.Visible = false;
  AddCube(scene, hidden_glass, "under hidden glass", BlendingMode::bmOpaque, 0.0f);
  AddCube(scene, scene.Root(), "shown", BlendingMode::bmOpaque, 0.0f);

  EXPECT_EQ(Names(DrawOrder(scene.Root(), kEye)), (std::vector<std::string>{"shown"}));
}

TEST(DrawOrder, EqualDistancesKeepTreeOrder) {
  Scene scene("scene");
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                           "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"}) {
    AddCube(scene, scene.Root(), name, BlendingMode::bmTransparency, 0.0f);
  }
  EXPECT_EQ(Names(DrawOrder(scene.Root(), kEye)),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                      "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"}));
}

TEST(DrawOrder, HiddenLightsDoNotShine) {
  Scene scene("scene");
  LightSource& lamp = scene.Create<LightSource>("lamp", scene.Root());
  lamp.Position = {1.0f, 2.0f, 3.0f};
  Pivot& pivot = scene.Create<Pivot>("pivot", scene.Root());
  pivot.Position = {0.0f, 0.0f, -4.0f};
  scene.Create<LightSource>("carried", pivot).Position = {0.0f, 1.0f, 0.0f};
  scene.Create<LightSource>("off", scene.Root()).Visible = false;

  const std::vector<PlacedLight> lights = SceneLights(scene.Root());
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0].Light, &lamp);
  EXPECT_EQ(lights[1].Position, glm::vec3(0.0f, 1.0f, -4.0f));
}

// The game's own playfield: with every overlay shown they stack from the pause banner at the
// bottom to the title at the top, all of them above the well.
TEST(DrawOrder, PlayfieldOverlaysStackFromPauseBannerToTitle) {
  SimMachine machine;
  const Platform platform = machine.AsPlatform();
  Program program(platform);
  TForm1& form = program.Form1;
  for (HudSprite* sprite : {&form.GLHUDSprite1, &form.GLHUDSprite2, &form.GLHUDSprite3,
                            &form.GLHUDSprite4, &form.GLHUDSprite5, &form.GLHUDSprite6}) {
    sprite->Visible = true;
  }
  std::vector<std::string> names =
      Names(DrawOrder(form.GLScene1.Root(), form.GLCamera1.WorldPosition()));
  ASSERT_EQ(names.size(), 4u + 180u + 6u);
  names.erase(names.begin(), names.end() - 6);
  EXPECT_EQ(names, (std::vector<std::string>{"GLHUDSprite1", "GLHUDSprite2", "GLHUDSprite3",
                                             "GLHUDSprite4", "GLHUDSprite5", "GLHUDSprite6"}));
}

}  // namespace
}  // namespace quadrop
