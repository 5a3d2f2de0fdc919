#include "shell/desktop/gamepads.h"

#include <SDL.h>

#include "shell/desktop/gamepad_arrows.h"

namespace quadrop {
namespace {

PadSteering SteeringOf(SDL_GameController* pad) {
  PadSteering s;
  s.DpadLeft = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
  s.DpadRight = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
  s.DpadUp = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
  s.DpadDown = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
  s.StickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  s.StickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return s;
}

}  // namespace

Gamepads::Gamepads() {
  // The kernel's joystick devices serve the pads; SDL's own USB drivers (HIDAPI) would cost the
  // start-up and every look at the events more. An SDL_JOYSTICK_HIDAPI in the environment wins.
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  // The pads present now arrive as SDL_CONTROLLERDEVICEADDED events, like those plugged in later.
  available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : open_)
    SDL_GameControllerClose(pad);
  if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PanelButton> Gamepads::HandleEvent(const SDL_Event& event) {
  if (!available_) return std::nullopt;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is the device index here; the pad is known by its instance id from then on.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (open_.contains(id)) {
          SDL_GameControllerClose(pad);  // announced twice; one handle is enough
        } else {
          open_[id] = pad;
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = open_.find(event.cdevice.which); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) return PanelButton::Start;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) return PanelButton::Pause;
      break;
    default:
      break;
  }
  return std::nullopt;
}

bool Gamepads::IsKeyDown(int32_t virtual_key) const {
  for (const auto& [id, pad] : open_) {
    if (PadHoldsArrow(SteeringOf(pad), virtual_key)) return true;
  }
  return false;
}

}  // namespace quadrop
