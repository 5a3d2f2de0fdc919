#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game_fixture.h"

namespace quadrop {
namespace {

class BoardDepthTest : public testing::GameFixture {};

TEST_F(BoardDepthTest, DepthFollowsThePitchFoldedAt90) {
  const struct {
    float pitch;
    float z;
  } cases[] = {{0, 0}, {-40, -4}, {90, -9}, {-90, -9}, {140, -4}, {-180, 0}, {180, 0}, {30, -3}};
  for (const auto& c : cases) {
    form().GLDummyCube1.SetPitchAngle(c.pitch);
    form().AdjustBoardDepth();
    EXPECT_EQ(form().GLDummyCube2.Position.z, c.z) << "pitch " << c.pitch;
  }
}

TEST_F(BoardDepthTest, RollDoesNotMoveTheWell) {
  form().GLDummyCube2.SetRollAngle(-170);
  form().AdjustBoardDepth();
  EXPECT_EQ(form().GLDummyCube2.Position.z, 0.0f);
}

TEST_F(BoardDepthTest, MaterialsAreCopiedByValue) {
  form().PaintCell(1, 1, 1, false);
  form().BoardCubes[1][1]->Material.Emission.g = 0.9f;
  EXPECT_EQ(form().GLCube4.Material, Material{});
}

}  // namespace
}  // namespace quadrop

namespace quadrop {
namespace {

class PreviewSpinTest : public testing::GameFixture {};

// The preview turns 2 degrees on every 10 ms tick, whatever the game is doing: 200 degrees a
// second.
TEST_F(PreviewSpinTest, ThePreviewTurnsTwoDegreesATick) {
  const glm::vec3 facing = form().GLDummyCube3.Direction();
  Wait(100);
  const glm::vec3 turned = form().GLDummyCube3.Direction();
  const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(facing, turned), -1.0f, 1.0f)));
  EXPECT_NEAR(degrees, 20.0f, 0.01f);
  StartGame({1});
  ASSERT_TRUE(program().Click(Clickable::Pause));
  const glm::vec3 paused = form().GLDummyCube3.Direction();
  Wait(10);
  EXPECT_NEAR(glm::degrees(std::acos(
                  std::clamp(glm::dot(paused, form().GLDummyCube3.Direction()), -1.0f, 1.0f))),
              2.0f, 0.01f);
}

}  // namespace
}  // namespace quadrop

namespace quadrop {
namespace {

class BlockGridTest : public testing::GameFixture {};

// The well's cubes stand where their cells are: column 1 at the left, row 1 at the top, one unit
// apart; the preview's from (-1.5, -1.5) for [1,1] up and to the right.
TEST_F(BlockGridTest, EachCubeStandsInItsCell) {
  const struct {
    const char* name;
    const Cube* cube;
    float x, y;
  } cases[] = {
      {"the well's top left", form().BoardCubes[1][1], -4.5f, 8.5f},
      {"the well's top right", form().BoardCubes[10][1], 4.5f, 8.5f},
      {"the well's bottom left", form().BoardCubes[1][18], -4.5f, -8.5f},
      {"a cell in the middle", form().BoardCubes[6][10], 0.5f, -0.5f},
      {"the preview's [1,1]", form().PreviewCubes[1][1], -1.5f, -1.5f},
      {"the preview's [4,2]", form().PreviewCubes[4][2], 1.5f, -0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.cube->Position.x, c.x) << c.name;
    EXPECT_EQ(c.cube->Position.y, c.y) << c.name;
    EXPECT_EQ(c.cube->Position.z, 0.0f) << c.name;
  }
}

}  // namespace
}  // namespace quadrop
