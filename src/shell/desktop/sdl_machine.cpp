/*
 * Answers focus, browser and seed requests through SDL, keeping no state beyond the window pointer
 * and the keyboard built from it.
 */
#include "shell/desktop/sdl_machine.h"

#include <SDL.h>

#include <string>

#include "core/web_address.h"

namespace quadrop {

SdlMachine::SdlMachine(SDL_Window* window)
    : window_(window), x11_keyboard_(X11Keyboard::For(window)) {}

bool SdlMachine::IsActive() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlMachine::OpenUrl(std::string_view url) {
  SDL_OpenURL(BrowserUrl(url).c_str());
}

// Only the counter's low 32 bits are kept.
uint32_t SdlMachine::ReadSeed() {
  return static_cast<uint32_t>(SDL_GetPerformanceCounter());
}

}  // namespace quadrop
