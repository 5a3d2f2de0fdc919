#pragma once

#include <cstdint>

namespace quadrop {

// The side panel's buttons that can hold the keyboard focus, and that a game pad clicks.
enum class PanelButton { None, Start, Pause };

// The keys the window itself answers to; the arrow keys also reach the game through its key poll.
// Home, End, the period and the brackets only move a replay being watched.
enum class WindowKey {
  Tab,
  Space,
  Enter,
  Escape,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Period,
  BracketLeft,
  BracketRight,
  Letter,
  Other
};

// A key as the window's input takes it: which key, and for WindowKey::Letter its upper-case
// ASCII letter or digit.
struct WindowKeyPress {
  WindowKey Key = WindowKey::Other;
  char Letter = 0;
};

// The key that types `character`: a letter of either case or a digit is a WindowKey::Letter (the
// accelerators' keys); anything else is WindowKey::Other.
WindowKeyPress KeyOfCharacter(int character);

// The virtual key code the game's key poll knows an arrow key by (VK_LEFT ...); 0 for the rest.
int32_t ArrowVirtualKey(WindowKey key);

// The keyboard repeats a held key; of the window's keys only Tab acts on a repeat.
bool ActsOnRepeat(WindowKey key);

}  // namespace quadrop
