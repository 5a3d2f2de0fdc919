#pragma once

#include <memory>

#include "core/platform.h"
#include "shell/desktop/x11_keyboard.h"

struct SDL_Window;

namespace quadrop {

// The machine as the game window meets it: the keyboard and the game pads, the window's focus,
// the user's web browser and the high-resolution counter.
class SdlMachine final : public KeyState, public WindowState, public UrlOpener, public SeedSource {
 public:
  // `pads` hold the arrow keys as the keyboard does; they outlive the machine.
  SdlMachine(SDL_Window* window, const KeyState& pads);

  bool IsKeyDown(int32_t virtual_key) const override;
  bool IsActive() const override;
  // Hands the address to the desktop's opener; no shell is involved. Failures are silent.
  void OpenUrl(std::string_view url) override;
  uint32_t ReadSeed() override;

 private:
  SDL_Window* window_;
  const KeyState& pads_;
  std::unique_ptr<X11Keyboard> x11_keyboard_;
};

}  // namespace quadrop
