#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/steady_clock.h"
#include "render/gl/client_composer.h"
#include "script/script_session.h"
#include "shell/desktop/game_window.h"
#include "shell/desktop/gamepads.h"

namespace quadrop {

// Plays a script in the game window in real time (a ScriptReplay turned by the window's loop):
// each wait lasts as long as it says, each tick comes at its moment, and the window shows the
// program meanwhile. The script holds the keys, clicks and answers; the window's close button or
// a signal ends the replay early.
//
// Seeded with `seed` unless the script says `seed`; `print` prints to `out` and errors go to `err`
// as they come, as the simulator reports them; screenshots go into `output_folder`. `composer`
// lives in the window's OpenGL context, which is current. Returns the simulator's exit status (0,
// or 2 after an error in the script), or 0 when the replay was ended early.
int PlayWindowReplay(GameWindow& window, ClientComposer& composer, Gamepads& pads,
                     const SteadyClock& clock, std::istream& script, std::ostream& out,
                     std::ostream& err, uint32_t seed, const std::string& output_folder);

// Screenshots drawn in the current OpenGL context (the window's), as the simulator draws them.
ScreenshotWriter WindowScreenshotWriter();

}  // namespace quadrop
