#include <gtest/gtest.h>

#include <glm/geometric.hpp>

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
