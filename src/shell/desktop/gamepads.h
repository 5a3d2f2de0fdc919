#pragma once

#include <map>
#include <optional>

#include "shell/pad_reading.h"

union SDL_Event;
struct _SDL_GameController;

namespace quadrop {

// The game controllers plugged in, through SDL's game controller interface, read for the session
// (which holds the arrows and clicks the panel's buttons they ask for). Pads come and go while the
// game runs. Where SDL has no controller support there are simply no pads.
class Gamepads final {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // A pad and what it reads now.
  struct Read {
    int Pad;
    PadReading Reading;
  };
  // Opens a pad that was plugged in, lets go of one that was pulled out (which reads as nothing
  // held); for a pad's button or stick, or its coming or going, its reading now. Other events are
  // not the pads' business.
  std::optional<Read> HandleEvent(const SDL_Event& event);

 private:
  std::optional<Read> ReadOf(int32_t pad) const;

  bool available_ = false;
  std::map<int32_t, _SDL_GameController*> open_;  // by joystick instance id
};

}  // namespace quadrop
