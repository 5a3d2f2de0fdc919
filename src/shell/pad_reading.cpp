/*
 * Lets the D-pad or the stick hold an arrow, whichever does. The threshold is inclusive: a StickX
 * of exactly -0.5 holds left, -0.49 does not.
 */
#include "shell/pad_reading.h"

#include "core/platform.h"

namespace quadrop {

bool PadHoldsArrow(const PadReading& pad, int32_t virtual_key) {
  switch (virtual_key) {
    case VK_LEFT:
      return pad.DpadLeft || pad.StickX <= -kStickThreshold;
    case VK_RIGHT:
      return pad.DpadRight || pad.StickX >= kStickThreshold;
    case VK_UP:
      return pad.DpadUp || pad.StickY <= -kStickThreshold;
    case VK_DOWN:
      return pad.DpadDown || pad.StickY >= kStickThreshold;
    default:
      return false;
  }
}

}  // namespace quadrop
