#pragma once

#include <map>
#include <optional>

#include "core/platform.h"
#include "shell/window_input.h"

union SDL_Event;
struct _SDL_GameController;

namespace quadrop {

// The game controllers plugged in, through SDL's game controller interface: their D-pads and left
// sticks hold the arrow keys for the key poll, Start clicks START and Back clicks PAUZA. Pads come
// and go while the game runs. Where SDL has no controller support there are simply no pads.
class Gamepads final : public KeyState {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens a pad that was plugged in, lets go of one that was pulled out; for a button pressed,
  // names the panel button it clicks. Other events are not the pads' business.
  std::optional<PanelButton> HandleEvent(const SDL_Event& event);

  // Whether some pad holds the arrow key down, as SDL saw the pads when its events were last
  // pumped.
  bool IsKeyDown(int32_t virtual_key) const override;

 private:
  bool available_ = false;
  std::map<int32_t, _SDL_GameController*> open_;  // by joystick instance id
};

}  // namespace quadrop
