#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "core/platform.h"

struct SDL_Window;

namespace quadrop {

// The keyboard as the X server sees it, whichever window has the focus: the arrow keys keep
// steering while another window is active, as the game's key poll expects.
//
// The server's raw key events, which come whichever window has the focus, keep a copy of the
// key map up to date on a connection of our own, so a poll only reads what has already arrived.
// Where the server has no XInput 2.1 each poll asks the server for its key map instead.
class X11Keyboard final : public KeyState {
 public:
  // Empty when the window does not live on an X server.
  static std::unique_ptr<X11Keyboard> For(SDL_Window* window);
  ~X11Keyboard();

  // `virtual_key` is one of the four arrow keys' codes; other keys read as up.
  bool IsKeyDown(int32_t virtual_key) const override;

 private:
  // Whether key events keep the map (rather than a query to the server per poll).
  bool FollowsKeyEvents() const;
  struct Connection;
  explicit X11Keyboard(std::unique_ptr<Connection> connection);
  void Refresh() const;
  void ReadKeyEvents() const;

  std::unique_ptr<Connection> connection_;
  mutable std::array<char, 32> keymap_{};
  mutable std::chrono::steady_clock::time_point read_at_{};
};

}  // namespace quadrop
