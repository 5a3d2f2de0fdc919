/*
 * Checks how the angles set on a Pivot move its Direction and Up vectors, and the objects below it
 * in a Scene. The tests expect an upright pivot to have Direction +Z and Up +Y. They set angles or
 * single coordinates and read the vectors back, through ExpectNear where rotation leaves rounding
 * errors.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/scene/scene.h"
#include "core/scene/scene_objects.h"

namespace quadrop {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct NormalizeCase {
  float in;
  float out;
};

TEST(AngleTest, NormalisationKeepsMinus180To180) {
  // Both ends of the range stay as given; beyond them a whole turn is taken off or added: 190 -
  // 360 = -170, -190 + 360 = 170.
  const NormalizeCase cases[] = {{190, -170}, {-180, -180}, {180, 180},  {-190, 170},
                                 {540, 180},  {360, 0},     {-370, -10}, {170, 170}};
  for (const auto& c : cases) {
    Pivot pivot("p");
    pivot.SetPitchAngle(c.in);
    EXPECT_EQ(pivot.PitchAngle(), c.out) << "pitch set to " << c.in;
  }
}

TEST(AngleTest, PitchThereAndBackRestoresTheVectors) {
  Pivot pivot("p");
  pivot.SetPitchAngle(-40);
  EXPECT_NE(pivot.Direction(), glm::vec3(0, 0, 1));
  pivot.SetPitchAngle(0);
  ExpectNear(pivot.Direction(), {0, 0, 1});
  ExpectNear(pivot.Up(), {0, 1, 0});
}

TEST(AngleTest, SettingTheSameAngleChangesNothing) {
  Pivot pivot("p");
  pivot.SetRollAngle(30);
  const glm::vec3 up = pivot.Up();
  pivot.SetRollAngle(30);
  // Compared without a tolerance, so even a rounding error from rotating again would fail.
  EXPECT_EQ(pivot.Up(), up);
}

TEST(AngleTest, NegativePitchTiltsTheTopTowardsTheViewer) {
  Pivot pivot("p");
  pivot.SetPitchAngle(-40);
  // At 40 degrees Up.z is sin 40, about 0.64.
  EXPECT_GT(pivot.Up().z, 0.5f);  // +Z is towards the viewer
}

TEST(AngleTest, PositiveRollTurnsCounterClockwise) {
  Pivot pivot("p");
  pivot.SetRollAngle(90);
  ExpectNear(pivot.Up(), {-1, 0, 0});  // the top now points left
}

TEST(AngleTest, PositiveTurnMovesTheFrontToTheViewersLeft) {
  Pivot pivot("p");
  pivot.Turn(90);
  ExpectNear(pivot.Direction(), {-1, 0, 0});
  EXPECT_EQ(pivot.TurnAngle(), 0.0f);  // turning is not a stored angle
}

TEST(AngleTest, ChildrenFollowTheirParent) {
  Scene scene("s");
  Pivot& outer = scene.Create<Pivot>("outer", scene.Root());
  Pivot& inner = scene.Create<Pivot>("inner", outer);
  Cube& cube = scene.Create<Cube>("cube", inner);
  cube.Position = {0, 8.5f, 0};
  inner.SetPitchAngle(180);  // upside down, seen from behind
  ExpectNear(cube.WorldPosition(), {0, -8.5f, 0}, 1e-5f);
  outer.SetRollAngle(90);
  // The roll acts on the already pitched position: a quarter turn counter-clockwise takes (x, y)
  // to (-y, x), so (0, -8.5) becomes (8.5, 0).
  ExpectNear(cube.WorldPosition(), {8.5f, 0, 0}, 1e-5f);
}

// Resetting the vectors one coordinate at a time must end upright from any attitude, even when a
// vector passes through zero or lines up with the other on the way.
TEST(AngleTest, CoordinateResetEndsUprightFromAnyAttitude) {
  for (float pitch = -180; pitch <= 180; pitch += 10) {
    for (float roll : {-180.0f, -90.0f, 0.0f, 90.0f, 170.0f}) {
      Pivot pivot("p");
      pivot.SetPitchAngle(pitch);
      pivot.SetRollAngle(roll);
      // At pitch 90 the direction lies along Y, so clearing x and y takes away nearly all of it
      // before z is set.
      for (int axis = 0; axis < 3; ++axis)
        pivot.SetDirectionCoordinate(axis, axis == 2 ? 1 : 0);
      for (int axis = 0; axis < 3; ++axis)
        pivot.SetUpCoordinate(axis, axis == 1 ? 1 : 0);
      ExpectNear(pivot.Direction(), {0, 0, 1});
      ExpectNear(pivot.Up(), {0, 1, 0});
    }
  }
}

}  // namespace
}  // namespace quadrop
