#pragma once

#include <array>
#include <map>
#include <optional>

#include "core/clock.h"
#include "core/platform.h"
#include "shell/pad_reading.h"
#include "shell/window_keys.h"

namespace quadrop {

// What holds an arrow key down, besides a keyboard the platform reads for itself.
enum class ArrowHolder { Keyboard, TouchPad };

// The arrow keys as the game's key poll reads them, composed from everything that may hold one:
// the keyboard's key events, the touch screen's pad, the game pads, and a keyboard that the
// platform reads at each poll (the X server's, which sees the keys whichever window is active).
// An arrow is down while anything holds it and up when the last lets go.
//
// A touch on the screen's pad is held for at least kLeastTouch of the program's time, however
// short the tap: the key poll, every 10 ms, is sure to see it.
class HeldKeys final : public KeyState {
 public:
  // `time` is the program's, as the key poll reads the keys.
  explicit HeldKeys(const Clock& time) : time_(time) {}

  bool IsKeyDown(int32_t virtual_key) const override;

  // Also read at each poll; it outlives the keys.
  void ReadAlso(const KeyState& keyboard) { read_also_ = &keyboard; }

  void Hold(ArrowHolder holder, int32_t virtual_key, bool down);
  // Lets go of what the keyboard's events hold: a window without the focus hears no key let go.
  void KeyboardLost();
  // Whether pad `pad` reading so holds other arrows or buttons than it did: a stick moving within
  // a half is no news.
  bool PadChanges(int pad, const PadReading& reading) const;
  // Pad `pad` (any number the platform knows it by) now reads so; the panel button it clicks, if
  // any. A pad pulled out reads as nothing held.
  std::optional<PanelButton> PadRead(int pad, const PadReading& reading);

 private:
  struct Arrow {
    bool keyboard = false;
    bool touched = false;
    TimePoint touched_at{};
    std::optional<TimePoint> touch_ends;  // a short tap lets go here
  };
  static constexpr TimePoint kLeastTouch = std::chrono::milliseconds(20);

  const Clock& time_;
  const KeyState* read_also_ = nullptr;
  std::array<Arrow, 4> arrows_{};  // VK_LEFT .. VK_DOWN
  // What a pad holds: a bit for each arrow (VK_LEFT .. VK_DOWN from bit 0), Start and Back.
  using PadHolds = unsigned;
  static constexpr PadHolds kStartHeld = 1u << 4;
  static constexpr PadHolds kBackHeld = 1u << 5;
  static PadHolds HoldsOf(const PadReading& reading);
  PadHolds KeptHolds(int pad) const;
  std::map<int, PadHolds> pads_;  // the pads holding something
};

}  // namespace quadrop
