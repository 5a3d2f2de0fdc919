#include "shell/desktop/gamepads.h"

#include <SDL.h>

namespace quadrop {
namespace {

// SDL's axes go from -32768 to 32767.
double StickOf(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return SDL_GameControllerGetAxis(pad, axis) / 32767.0;
}

PadReading ReadingOf(SDL_GameController* pad) {
  PadReading s;
  s.DpadLeft = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
  s.DpadRight = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
  s.DpadUp = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
  s.DpadDown = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
  s.StickX = StickOf(pad, SDL_CONTROLLER_AXIS_LEFTX);
  s.StickY = StickOf(pad, SDL_CONTROLLER_AXIS_LEFTY);
  s.Start = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START) != 0;
  s.Back = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_BACK) != 0;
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

std::optional<Gamepads::Read> Gamepads::HandleEvent(const SDL_Event& event) {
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
          return Read{id, ReadingOf(pad)};
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = open_.find(event.cdevice.which); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
        return Read{event.cdevice.which, PadReading{}};
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return ReadOf(event.cbutton.which);
    case SDL_CONTROLLERAXISMOTION:
      return ReadOf(event.caxis.which);
    default:
      break;
  }
  return std::nullopt;
}

std::optional<Gamepads::Read> Gamepads::ReadOf(int32_t pad) const {
  const auto found = open_.find(pad);
  if (found == open_.end()) return std::nullopt;
  return Read{pad, ReadingOf(found->second)};
}

}  // namespace quadrop
