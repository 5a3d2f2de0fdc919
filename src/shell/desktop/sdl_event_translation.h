#pragma once

#include "shell/desktop/frame_fit.h"
#include "shell/desktop/gamepads.h"
#include "shell/real_time_run.h"

union SDL_Event;

namespace quadrop {

class GameWindow;

// What the window must do itself after an event was passed on.
enum class WindowAction { None, Quit, ToggleFullscreen };

// Passes one event of the game window on to the run: mouse and keys (the pointer mapped onto
// the client area by `fit`), closes, the focus, what may change the picture, and the game pads'
// coming and going and their buttons (when `pads` is given). Returns what the window must do:
// quit outright (a signal), or fill the screen / go back to a window (F11).
WindowAction PassEvent(const SDL_Event& event, RealTimeRun& session, Gamepads* pads,
                       const FrameFit& fit);

// Passes the event on and does what the window must; false when the loop is to quit.
bool TakeEvent(const SDL_Event& event, RealTimeRun& session, GameWindow& window, Gamepads* pads);

}  // namespace quadrop
