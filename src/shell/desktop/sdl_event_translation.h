#pragma once

#include "shell/desktop/frame_fit.h"
#include "shell/desktop/gamepads.h"
#include "shell/frame_presenter.h"
#include "shell/window_input.h"

union SDL_Event;

namespace quadrop {

// Passes one event of the game window on: mouse and keys to the window's input (the pointer
// mapped onto the client area by `fit`), closes to the game, pads coming and going and their
// buttons to the pads, and what may change the picture to the presenter. Returns false for a
// request to quit outright (a signal), which ends the loop without asking.
bool PassEvent(const SDL_Event& event, WindowInput& input, FramePresenter& presenter,
               Gamepads& pads, const FrameFit& fit);

}  // namespace quadrop
