#pragma once

#include <cstdint>
#include <optional>

#include "core/steady_clock.h"
#include "game/program.h"
#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "shell/desktop/game_window.h"
#include "shell/desktop/gamepads.h"
#include "shell/frame_presenter.h"
#include "shell/program_time.h"
#include "shell/run_statistics.h"
#include "shell/tick_delivery.h"
#include "shell/window_input.h"

union SDL_Event;

namespace quadrop {

// Runs a program in real time in the game window: sleeps until the next timer tick is due or
// an event arrives, delivers due ticks one at a time, passes events on between handlers, and has
// the presenter draw what changed between handlers.
class RealTimeLoop {
 public:
  // `renderer` and `composer` live in the window's OpenGL context, which is current. `program`
  // runs on `time`, which the loop moves.
  RealTimeLoop(GameWindow& window, Program& program, ProgramTime& time, SceneRenderer& renderer,
               ClientComposer& composer, Gamepads& pads, const SteadyClock& clock,
               RunStatistics* statistics);

  // Is told of every click, close request and answer the window's input passes on.
  void ReportActionsTo(InputActionListener* listener) { input_.SetActionListener(listener); }

  // Returns when the program has ended or the process was asked to quit (SIGTERM).
  void Run();

 private:
  void WaitUntil(TimePoint deadline);
  void HandleEvent(const SDL_Event& event);
  void HandlePendingEvents();
  // The next moment the loop must wake up for, ticks and the next frame included.
  TimePoint NextDeadline() const;

  GameWindow& window_;
  Program& program_;
  ProgramTime& time_;
  Gamepads& pads_;
  const SteadyClock& clock_;
  RunStatistics* statistics_;
  WindowInput input_;
  TickDelivery ticks_;
  FramePresenter presenter_;
  bool quit_ = false;
};

}  // namespace quadrop
