#pragma once

#include <cstdint>
#include <optional>

#include "core/steady_clock.h"
#include "game/program.h"
#include "render/gl/client_composer.h"
#include "render/gl/scene_renderer.h"
#include "shell/desktop/game_window.h"
#include "shell/frame_pacer.h"
#include "shell/run_statistics.h"
#include "shell/window_input.h"

union SDL_Event;

namespace quadrop {

// Runs a program in real time in the game window: sleeps until the next timer tick is due or
// an event arrives, delivers due ticks one at a time, passes clicks and close requests on
// between handlers, and between handlers draws what changed on screen: at most once per display
// refresh, only the parts that changed, and only when the frame is done before the next tick.
class RealTimeLoop {
 public:
  // `renderer` and `composer` live in the window's OpenGL context, which is current.
  RealTimeLoop(GameWindow& window, Program& program, SceneRenderer& renderer,
               ClientComposer& composer, const SteadyClock& clock, RunStatistics* statistics);

  // Returns when the program has ended or the process was asked to quit (SIGTERM).
  void Run();

 private:
  void WaitUntil(TimePoint deadline);
  void HandleEvent(const SDL_Event& event);
  void HandlePendingEvents();
  void DeliverDueTicks();
  // The timer whose tick DeliverNextTick(now) delivers.
  const Timer* TimerOfNextTick(TimePoint now) const;
  // Notes the end of the intro: the first time its timer is off after a tick.
  void WatchIntro(const Timer& ticked, TimePoint now);
  // The next moment the loop must wake up for, ticks and the next frame included.
  TimePoint NextDeadline() const;
  // Paints the side panel and the close question again when what they show changed, and hands
  // them to the composer; true when it did.
  bool UpdatePictures();
  void PresentIfDue();
  void UpdateCursor();

  GameWindow& window_;
  Program& program_;
  const SteadyClock& clock_;
  RunStatistics* statistics_;
  SceneRenderer& renderer_;
  ClientComposer& composer_;
  WindowInput input_;
  FramePacer pacer_;
  bool quit_ = false;
  std::optional<TimePoint> intro_started_at_;
  int32_t intro_ticks_ = 0;

  // Something on screen may have changed since the last look; the window needs all of its
  // client area presented again (shown, exposed, restored); a tick came since the last look.
  bool maybe_changed_ = true;
  bool present_whole_ = true;
  bool just_ticked_ = false;
  // The pointer or the panel moved since the cursor's shape was last chosen.
  bool cursor_stale_ = true;
  // What the composer holds: the scenes' digest of its last frame (kept only while frames find
  // nothing to draw now and then), the looks of the pictures.
  uint64_t drawn_scenes_ = 0;
  bool scenes_keep_changing_ = false;
  bool pictures_pending_ = true;
  uint64_t painted_controls_ = 0;
  std::optional<PanelUiState> painted_panel_look_;
  std::optional<QuestionUiState> painted_question_look_;
  // The size of the frame last drawn or waiting to be.
  int64_t last_frame_pixels_ = 0;
};

}  // namespace quadrop
