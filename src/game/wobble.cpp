// The board wobble: a 2.5 s countdown, then 10-degree steps towards a random attitude.
#include "game/form1.h"

namespace quadrop {
namespace {

constexpr int32_t kCountdownTicks = 25;
constexpr float kWobbleStep = 10.0f;

// c = 10 k is kept within 45 degrees of 0 or 180 (on a 0..360 circle): near upside down or
// near upright once 180 is taken off.
bool AcceptedTarget(int32_t c) {
  return c <= 45 || (c >= 135 && c <= 225) || c >= 315;
}

// Moves one angle a step towards the target; true once it stands on the target.
template <class Get, class Set>
bool StepTowards(Get get, Set set, int32_t target) {
  const float a = get();
  const auto t = static_cast<float>(target);
  if (a < t) {
    set(a + kWobbleStep);
  } else if (a > t) {
    set(a - kWobbleStep);
  }
  return get() == t;
}

}  // namespace

void TForm1::Timer6Timer() {
  G.WobbleTicks += 1;
  if (G.WobbleTicks < kCountdownTicks) return;
  G.WobbleTicks = 0;
  G.PauseCount = 0;
  Timer6.SetEnabled(false);
  if (!G.GameRunning) return;
  G.WobbleAxis = random_.Random(2);
  int32_t c = 0;
  do {
    c = 10 * random_.Random(36);
  } while (!AcceptedTarget(c));
  G.WobbleTarget = c - 180;
  Timer7.SetEnabled(true);
}

void TForm1::Timer7Timer() {
  if (G.Paused) return;
  bool reached = false;
  if (G.WobbleAxis == 0) {
    reached = StepTowards([this] { return GLDummyCube1.PitchAngle(); },
                          [this](float v) { GLDummyCube1.SetPitchAngle(v); }, G.WobbleTarget);
  } else if (G.WobbleAxis == 1) {
    reached = StepTowards([this] { return GLDummyCube2.RollAngle(); },
                          [this](float v) { GLDummyCube2.SetRollAngle(v); }, G.WobbleTarget);
  }
  if (reached) {
    Timer7.SetEnabled(false);
    Timer6.SetEnabled(true);
  }
  AdjustBoardDepth();
}

}  // namespace quadrop
