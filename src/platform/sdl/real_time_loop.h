#pragma once

#include <cstdint>
#include <optional>

#include "app/program.h"
#include "platform/rgba_image.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/run_statistics.h"
#include "platform/sdl/steady_clock.h"
#include "platform/sdl/window_input.h"
#include "render/gl/scene_renderer.h"

union SDL_Event;

namespace quadrop {

// Runs a program in real time in the game window: sleeps until the next timer tick is due or
// an event arrives, delivers due ticks one at a time, passes clicks and close requests on
// between handlers, and repaints between handlers when something visible changed, at most
// once per display refresh.
class RealTimeLoop {
 public:
  // `renderer` lives in the window's OpenGL context.
  RealTimeLoop(GameWindow& window, Program& program, SceneRenderer& renderer,
               const SteadyClock& clock, RunStatistics* statistics);

  // Returns when the program has ended or the process was asked to quit (SIGTERM).
  void Run();

 private:
  void WaitUntil(TimePoint deadline);
  void HandleEvent(const SDL_Event& event);
  void HandlePendingEvents();
  void DeliverDueTicks();
  // The next moment the loop must wake up for, ticks and the next frame included.
  TimePoint NextDeadline() const;
  void PresentIfChanged();
  void UpdateCursor();

  GameWindow& window_;
  Program& program_;
  const SteadyClock& clock_;
  RunStatistics* statistics_;
  SceneRenderer& renderer_;
  WindowInput input_;
  bool quit_ = false;

  // Frames: what the last presented frame showed, and when the next one may come.
  TimePoint frame_period_;
  TimePoint next_frame_at_{0};
  bool maybe_changed_ = true;
  bool force_repaint_ = true;
  bool presented_once_ = false;
  uint64_t presented_scenes_ = 0;
  uint64_t painted_controls_ = 0;
  std::optional<PanelUiState> painted_panel_look_;
  std::optional<QuestionUiState> painted_question_look_;
  RgbaImage panel_image_;
  RgbaImage question_image_;
};

}  // namespace quadrop
