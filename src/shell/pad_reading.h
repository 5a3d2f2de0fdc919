#pragma once

#include <cstdint>

namespace quadrop {

// What one game pad holds that the game reads, however the platform reports it: its D-pad, its
// left stick (from -1 to 1, positive to the right and down), and its Start and Back buttons,
// which click START and PAUZA as they are pressed.
struct PadReading {
  bool DpadLeft = false;
  bool DpadRight = false;
  bool DpadUp = false;
  bool DpadDown = false;
  double StickX = 0;
  double StickY = 0;
  bool Start = false;
  bool Back = false;
};

// How far the stick must lean before it counts as an arrow key held: half-way, so a stick resting
// a little off centre holds nothing.
inline constexpr double kStickThreshold = 0.5;

// Whether the pad holds the arrow key `virtual_key` (VK_LEFT ... VK_DOWN) down. A stick leaning
// diagonally holds two keys, as two arrow keys held together do; the key poll picks between them.
bool PadHoldsArrow(const PadReading& pad, int32_t virtual_key);

}  // namespace quadrop
