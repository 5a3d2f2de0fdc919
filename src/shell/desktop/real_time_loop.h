#pragma once

#include "core/steady_clock.h"
#include "shell/desktop/game_window.h"
#include "shell/desktop/gamepads.h"
#include "shell/real_time_run.h"

namespace quadrop {

// Runs a game or a script's replay in the game window in real time: passes the window's events on
// as they come, has the run take its turn (due ticks, the script's commands, a frame), and sleeps
// until the moment the run names or the next event. A replay hears only the window's close and
// what changes its picture.
class RealTimeLoop {
 public:
  RealTimeLoop(GameWindow& window, RealTimeRun& run, Gamepads& pads, const SteadyClock& clock);

  // Returns when the run has ended or the process was asked to quit (SIGTERM).
  void Run();

 private:
  void WaitUntil(TimePoint deadline);
  void HandlePendingEvents();

  GameWindow& window_;
  RealTimeRun& run_;
  Gamepads& pads_;
  const SteadyClock& clock_;
  bool quit_ = false;
};

}  // namespace quadrop
