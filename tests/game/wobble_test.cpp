/*
 * Follows the wobble, which turns the well during a game. Timer6 counts WobbleTicks, and the 25th
 * tick draws an axis and a target angle and hands over to Timer7, which turns a pivot by 10
 * degrees every 10 ms. At the target Timer7 stops and the countdown runs again. Axis 0 is the
 * pitch of GLDummyCube1, which also moves the well back; axis 1 is the roll of GLDummyCube2.
 */
#include <vector>

#include "game_fixture.h"

namespace quadrop {
namespace {

class WobbleTest : public testing::GameFixture {
 protected:
  // Makes the next countdown end at once with the given axis and target.
  void WobbleTo(int32_t axis, int32_t target) {
    // Turns the target back into its draw: 150 becomes (150 + 180) / 10 = 33. A target outside the
    // accepted bands would be drawn again and use up further numbers.
    program().Random.Queue({axis, (target + 180) / 10});
    // One tick short, so the direct handler call below completes the countdown.
    game().WobbleTicks = 24;
    form().Timer6Timer();
  }
  // Counts the steps until the wobble reaches its target.
  int StepsToTarget() {
    int steps = 0;
    // The limit of 100 keeps a wobble that never arrives from hanging the test.
    while (form().Timer7.Enabled() && steps < 100) {
      Wait(10);
      ++steps;
    }
    return steps;
  }
};

TEST_F(WobbleTest, FirstWobbleStarts2500MsAfterStart) {
  StartGame({1});
  Wait(2490);
  EXPECT_FALSE(form().Timer7.Enabled());
  EXPECT_EQ(game().WobbleTicks, 24);
  Wait(10);
  EXPECT_TRUE(form().Timer7.Enabled());
  EXPECT_FALSE(form().Timer6.Enabled());
  EXPECT_EQ(game().WobbleTicks, 0);
}

TEST_F(WobbleTest, PitchFromMinus40To150In19StepsThroughEdgeOn) {
  StartGame({1});
  form().GLDummyCube1.SetPitchAngle(-40);
  WobbleTo(0, 150);
  std::vector<float> depths;
  int steps = 0;
  while (form().Timer7.Enabled() && steps < 100) {
    Wait(10);
    ++steps;
    depths.push_back(form().GLDummyCube2.Position.z);
  }
  EXPECT_EQ(steps, 19);
  EXPECT_EQ(form().GLDummyCube1.PitchAngle(), 150.0f);
  // Index 12 is the 13th step: -40 + 130 = 90.
  EXPECT_EQ(depths[12], -9.0f);  // at 90 the well is edge-on and furthest back
  EXPECT_EQ(depths.back(), -3.0f);
  EXPECT_TRUE(form().Timer6.Enabled());  // the countdown runs again
}

TEST_F(WobbleTest, RollFromZeroToMinus170In17StepsWithoutDepth) {
  StartGame({1});
  WobbleTo(1, -170);
  EXPECT_EQ(StepsToTarget(), 17);
  EXPECT_EQ(form().GLDummyCube2.RollAngle(), -170.0f);
  EXPECT_EQ(form().GLDummyCube2.Position.z, 0.0f);
}

TEST_F(WobbleTest, TargetEqualToTheAngleEndsAtTheFirstStep) {
  StartGame({1});
  WobbleTo(0, 0);
  // Arrival is found only by a step of Timer7, so even a distance of zero takes one.
  EXPECT_EQ(StepsToTarget(), 1);
  EXPECT_EQ(form().GLDummyCube1.PitchAngle(), 0.0f);
}

TEST_F(WobbleTest, TargetsOutsideTheTwoBandsAreDrawnAgain) {
  StartGame({1});
  // 50 and 130 lie between the bands, 300 too: redrawn until 320 (target 140).
  program().Random.Queue({1, 5, 13, 30, 32});
  game().WobbleTicks = 24;
  form().Timer6Timer();
  EXPECT_EQ(game().WobbleAxis, 1);
  EXPECT_EQ(game().WobbleTarget, 140);
}

TEST_F(WobbleTest, PauseFreezesAWobbleUnderWay) {
  StartGame({1});
  Wait(1000);
  WobbleTo(0, -180);
  Wait(50);
  ASSERT_TRUE(program().Click(Clickable::Pause));
  const float pitch = form().GLDummyCube1.PitchAngle();
  Wait(1000);
  EXPECT_EQ(form().GLDummyCube1.PitchAngle(), pitch);
  // The timer itself stays on during a pause; only the turning stops.
  EXPECT_TRUE(form().Timer7.Enabled());
}

TEST_F(WobbleTest, CountdownWithoutAGameStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(ForceGameOver());
  Wait(3000);
  EXPECT_FALSE(form().Timer6.Enabled());
  EXPECT_FALSE(form().Timer7.Enabled());
}

TEST_F(WobbleTest, StartDuringAWobbleSnapsUprightAndTheWobbleGoesOn) {
  StartGame({1});
  WobbleTo(1, 180 - 10);
  Wait(100);
  program().Random.Queue({1});
  ASSERT_TRUE(program().Click(Clickable::Start));
  EXPECT_EQ(form().GLDummyCube2.RollAngle(), 0.0f);
  // Ten steps had brought the roll to 100. Start set it back to 0 but kept the target of 170, so
  // 17 full steps remain.
  EXPECT_EQ(StepsToTarget(), 17);
}

}  // namespace
}  // namespace quadrop
