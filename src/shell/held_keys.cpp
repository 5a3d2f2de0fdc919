/*
 * Keeps the keyboard, touch and pad holds of each arrow apart, so that one source letting go never
 * releases a key another still holds. IsKeyDown combines them at each poll, while Hold and PadRead
 * only record changes.
 */
#include "shell/held_keys.h"

namespace quadrop {
namespace {

std::optional<size_t> ArrowIndex(int32_t virtual_key) {
  // The four codes are consecutive (left, up, right, down), so VK_RIGHT gives index 2.
  if (virtual_key < VK_LEFT || virtual_key > VK_DOWN) return std::nullopt;
  return static_cast<size_t>(virtual_key - VK_LEFT);
}

}  // namespace

bool HeldKeys::IsKeyDown(int32_t virtual_key) const {
  const std::optional<size_t> index = ArrowIndex(virtual_key);
  if (!index) return false;
  const Arrow& arrow = arrows_[*index];
  if (arrow.keyboard || arrow.touched) return true;
  if (arrow.touch_ends && time_.Now() < *arrow.touch_ends) return true;
  for (const auto& [pad, holds] : pads_) {
    if ((holds & (1u << *index)) != 0) return true;
  }
  return read_also_ != nullptr && read_also_->IsKeyDown(virtual_key);
}

void HeldKeys::Hold(ArrowHolder holder, int32_t virtual_key, bool down) {
  const std::optional<size_t> index = ArrowIndex(virtual_key);
  if (!index) return;
  Arrow& arrow = arrows_[*index];
  if (holder == ArrowHolder::Keyboard) {
    arrow.keyboard = down;
    return;
  }
  if (down && !arrow.touched) {
    arrow.touched_at = time_.Now();
    arrow.touch_ends.reset();
  } else if (!down && arrow.touched) {
    // Touched at 100 ms and let go at 105, the arrow stays down until 120; let go at 150, that end
    // has already passed and the key is up at once.
    arrow.touch_ends = arrow.touched_at + kLeastTouch;
  }
  arrow.touched = down;
}

void HeldKeys::KeyboardLost() {
  for (Arrow& arrow : arrows_)
    arrow.keyboard = false;
}

HeldKeys::PadHolds HeldKeys::HoldsOf(const PadReading& reading) {
  PadHolds holds = 0;
  for (int32_t key = VK_LEFT; key <= VK_DOWN; ++key) {
    if (PadHoldsArrow(reading, key)) holds |= 1u << (key - VK_LEFT);
  }
  if (reading.Start) holds |= kStartHeld;
  if (reading.Back) holds |= kBackHeld;
  return holds;
}

HeldKeys::PadHolds HeldKeys::KeptHolds(int pad) const {
  const auto found = pads_.find(pad);
  return found == pads_.end() ? 0 : found->second;
}

bool HeldKeys::PadChanges(int pad, const PadReading& reading) const {
  return HoldsOf(reading) != KeptHolds(pad);
}

std::optional<PanelButton> HeldKeys::PadRead(int pad, const PadReading& reading) {
  // The old holds must be read before the map is updated, because a click is a bit set now but not
  // before; a button kept down clicks once. If both buttons go down in one reading, Start wins and
  // Back's press is used up.
  const PadHolds before = KeptHolds(pad);
  const PadHolds now = HoldsOf(reading);
  if (now == 0) {
    pads_.erase(pad);
  } else {
    pads_[pad] = now;
  }
  const auto pressed = [&](unsigned bit) { return (now & bit) != 0 && (before & bit) == 0; };
  if (pressed(kStartHeld)) return PanelButton::Start;
  if (pressed(kBackHeld)) return PanelButton::Pause;
  return std::nullopt;
}

}  // namespace quadrop
