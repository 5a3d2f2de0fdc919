#pragma once

#include <cstdint>

namespace quadrop {

// What one game controller holds that steers the piece: its D-pad and its left stick (SDL's
// axis values, -32768 to 32767, positive to the right and down).
struct PadSteering {
  bool DpadLeft = false;
  bool DpadRight = false;
  bool DpadUp = false;
  bool DpadDown = false;
  int16_t StickX = 0;
  int16_t StickY = 0;
};

// How far the stick must lean, out of 32767, before it counts as an arrow key held: half-way,
// so a stick resting a little off centre holds nothing.
inline constexpr int16_t kStickThreshold = 16384;

// Whether the pad holds the arrow key `virtual_key` (VK_LEFT ... VK_DOWN) down. A stick leaning
// diagonally holds two keys, as two arrow keys held together do; the key poll picks between them.
bool PadHoldsArrow(const PadSteering& pad, int32_t virtual_key);

}  // namespace quadrop
