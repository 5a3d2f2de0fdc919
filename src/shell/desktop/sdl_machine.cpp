#include "shell/desktop/sdl_machine.h"

#include <SDL.h>

#include <array>
#include <string>

#include "core/web_address.h"

namespace quadrop {
namespace {

struct KeyMapping {
  int32_t VirtualKey;
  SDL_Scancode Scancode;
};
constexpr std::array<KeyMapping, 4> kArrowScancodes{{
    {VK_LEFT, SDL_SCANCODE_LEFT},
    {VK_UP, SDL_SCANCODE_UP},
    {VK_RIGHT, SDL_SCANCODE_RIGHT},
    {VK_DOWN, SDL_SCANCODE_DOWN},
}};

}  // namespace

SdlMachine::SdlMachine(SDL_Window* window, const KeyState& pads)
    : window_(window), pads_(pads), x11_keyboard_(X11Keyboard::For(window)) {}

bool SdlMachine::IsKeyDown(int32_t virtual_key) const {
  if (pads_.IsKeyDown(virtual_key)) return true;
  if (x11_keyboard_) return x11_keyboard_->IsKeyDown(virtual_key);
  // Elsewhere only while the window has the focus: SDL lets go of every key on focus loss.
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  for (const KeyMapping& key : kArrowScancodes) {
    if (key.VirtualKey == virtual_key) return state[key.Scancode] != 0;
  }
  return false;
}

bool SdlMachine::IsActive() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlMachine::OpenUrl(std::string_view url) {
  SDL_OpenURL(BrowserUrl(url).c_str());
}

uint32_t SdlMachine::ReadSeed() {
  return static_cast<uint32_t>(SDL_GetPerformanceCounter());
}

}  // namespace quadrop
