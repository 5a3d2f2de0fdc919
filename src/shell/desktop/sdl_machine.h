#pragma once

#include <memory>

#include "core/platform.h"
#include "shell/desktop/x11_keyboard.h"

struct SDL_Window;

namespace quadrop {

// The machine as the game window meets it: the window's focus, the user's web browser, the
// high-resolution counter, and the X server's keyboard where there is one.
class SdlMachine final : public WindowState, public UrlOpener, public SeedSource {
 public:
  explicit SdlMachine(SDL_Window* window);

  // The keyboard as the X server sees it, for the key poll to read whichever window is active;
  // null where the window does not live on an X server (the window's key events hold the keys).
  const KeyState* Keyboard() const { return x11_keyboard_.get(); }
  bool IsActive() const override;
  // Hands the address to the desktop's opener; no shell is involved. Failures are silent.
  void OpenUrl(std::string_view url) override;
  uint32_t ReadSeed() override;

 private:
  SDL_Window* window_;
  std::unique_ptr<X11Keyboard> x11_keyboard_;
};

}  // namespace quadrop
