/*
 * Answers whether an arrow key is held down by asking the X server directly, without going through
 * SDL's events. For() builds the object only for an X11 window and looks up the key codes once;
 * IsKeyDown then tests a bit in a keymap that Refresh reads anew when it has grown too old.
 */
#include "platform/sdl/x11_keyboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/platform.h"

namespace quadrop {
namespace {

struct ArrowKey {
  int32_t VirtualKey;
  KeySym Sym;
};
constexpr std::array<ArrowKey, 4> kArrowKeys{{
    {VK_LEFT, XK_Left},
    {VK_UP, XK_Up},
    {VK_RIGHT, XK_Right},
    {VK_DOWN, XK_Down},
}};

// The four polls of one timer tick come within microseconds: they share one read of the keymap.
constexpr auto kKeymapLifetime = std::chrono::microseconds(500);

}  // namespace

struct X11Keyboard::Connection {
  Display* display = nullptr;  // SDL's own connection; not ours to close
  std::array<KeyCode, 4> codes{};
};

std::unique_ptr<X11Keyboard> X11Keyboard::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the call, so that it knows the layout of the
  // structure.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display = info.info.x11.display;
  for (size_t k = 0; k < kArrowKeys.size(); ++k)
    connection->codes[k] = XKeysymToKeycode(connection->display, kArrowKeys[k].Sym);
  return std::unique_ptr<X11Keyboard>(new X11Keyboard(std::move(connection)));
}

X11Keyboard::X11Keyboard(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Keyboard::~X11Keyboard() = default;

void X11Keyboard::Refresh() const {
  const auto now = std::chrono::steady_clock::now();
  if (now - read_at_ < kKeymapLifetime) return;
  XQueryKeymap(connection_->display, keymap_.data());
  read_at_ = now;
}

bool X11Keyboard::IsKeyDown(int32_t virtual_key) const {
  for (size_t k = 0; k < kArrowKeys.size(); ++k) {
    if (kArrowKeys[k].VirtualKey != virtual_key) continue;
    const KeyCode code = connection_->codes[k];
    // XKeysymToKeycode gives 0 for a symbol no key produces; such an arrow reads as up.
    if (code == 0) return false;
    Refresh();
    // The keymap has one bit per key code: code 113 is bit 1 of byte 14.
    return (keymap_[code / 8] >> (code % 8)) & 1;
  }
  return false;
}

}  // namespace quadrop
