#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/steady_clock.h"
#include "render/gl/client_composer.h"
#include "script/script_session.h"
#include "shell/desktop/game_window.h"
#include "shell/desktop/gamepads.h"

namespace quadrop {

struct WindowReplayOptions {
  uint32_t Seed = 1;               // unless the script says `seed`
  std::string OutputFolder = ".";  // where its screenshots go
  std::optional<TimePoint> At;     // open paused at this moment of the script's time
};

// Plays a script in the game window in real time (a ScriptReplay turned by the window's loop):
// each wait lasts as long as it says, each tick comes at its moment, and the window shows the
// program meanwhile. The script holds the keys, clicks and answers; the window's keys watch it
// (paused, faster, slower, sought, stepped: WatchByKey), and its title says where it is. The
// window's close button or a signal ends the replay early; its end ends it too, unless the
// watcher took it in hand.
//
// `print` prints to `out` and errors go to `err` as they come, as the simulator reports them.
// `composer` lives in the window's OpenGL context, which is current. Returns the simulator's exit
// status (0, or 2 after an error in the script), or 0 when the replay was ended early.
int PlayWindowReplay(GameWindow& window, ClientComposer& composer, Gamepads& pads,
                     const SteadyClock& clock, std::istream& script, std::ostream& out,
                     std::ostream& err, const WindowReplayOptions& options);

// Screenshots drawn in the current OpenGL context (the window's), as the simulator draws them.
ScreenshotWriter WindowScreenshotWriter();

}  // namespace quadrop
