#pragma once

#include "core/steady_clock.h"
#include "shell/desktop/game_window.h"
#include "shell/desktop/gamepads.h"
#include "shell/session.h"

namespace quadrop {

// Runs a session in the game window in real time: passes the window's events on as they come,
// has the session take its turn (due ticks, a frame), and sleeps until the moment the session
// names or the next event.
class RealTimeLoop {
 public:
  RealTimeLoop(GameWindow& window, Session& session, Gamepads& pads, const SteadyClock& clock);

  // Returns when the program has ended or the process was asked to quit (SIGTERM).
  void Run();

 private:
  void WaitUntil(TimePoint deadline);
  void HandlePendingEvents();

  GameWindow& window_;
  Session& session_;
  Gamepads& pads_;
  const SteadyClock& clock_;
  bool quit_ = false;
};

}  // namespace quadrop
