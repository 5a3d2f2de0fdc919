#pragma once

#include <cstdint>
#include <optional>

#include "core/clock.h"
#include "game/program.h"
#include "render/gl/client_composer.h"
#include "shell/frame_pacer.h"
#include "shell/run_statistics.h"
#include "shell/window_input.h"
#include "shell/window_surface.h"

namespace quadrop {

// Draws what a program's window shows, between handlers: only when something may have changed,
// at most once per display refresh, only the parts that changed, and only when the frame is done
// before the next tick. Lives in the window's OpenGL context, which must be current.
class FramePresenter {
 public:
  // `frames_wait_for_ticks`: see SessionDrawing::FramesWaitForTicks.
  FramePresenter(WindowSurface& window, const Program& program, const WindowInput& input,
                 ClientComposer& composer, const Clock& clock, TimePoint refresh_period,
                 RunStatistics* statistics, bool frames_wait_for_ticks = false);

  // Something happened (an event) that may change what the window shows.
  void SomethingHappened() { maybe_changed_ = true; }
  // A tick was delivered.
  void Ticked() {
    maybe_changed_ = true;
    just_ticked_ = true;
  }
  // The window needs all of its client area presented again (shown, exposed, restored).
  void PresentWhole() { present_whole_ = true; }
  // The pointer moved, or the panel under it: the cursor's shape is chosen again.
  void PointerMoved() { cursor_stale_ = true; }

  // When the loop should wake for the next frame, given the next tick; empty when no frame is
  // waiting or it is better drawn right after that tick.
  std::optional<TimePoint> NextFrameAt(std::optional<TimePoint> next_tick) const;
  // `next_tick`: when the program's next tick comes, on the presenter's clock (none while a shown
  // program stands still); without it, the program's own.
  void PresentIfDue(std::optional<TimePoint> next_tick);
  void PresentIfDue();

 private:
  // Paints the side panel and the close question again when what they show changed, and hands
  // them to the composer; true when it did.
  bool UpdatePictures();
  void UpdateCursor();

  WindowSurface& window_;
  const Program& program_;
  const WindowInput& input_;
  ClientComposer& composer_;
  const Clock& clock_;
  FramePacer pacer_;
  TimePoint refresh_period_;
  RunStatistics* statistics_;
  bool frames_wait_for_ticks_;

  // Something on screen may have changed since the last look; the window needs all of its
  // client area presented again; a tick came since the last look.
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
