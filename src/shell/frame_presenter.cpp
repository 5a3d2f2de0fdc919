#include "shell/frame_presenter.h"

#include <algorithm>
#include <utility>

#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "shell/frame_fingerprint.h"

namespace quadrop {

FramePresenter::FramePresenter(WindowSurface& window, const Program& program,
                               const WindowInput& input, ClientComposer& composer,
                               const Clock& clock, TimePoint refresh_period,
                               RunStatistics* statistics, bool frames_wait_for_ticks)
    : window_(window),
      program_(program),
      input_(input),
      composer_(composer),
      clock_(clock),
      pacer_(refresh_period),
      refresh_period_(refresh_period),
      statistics_(statistics),
      frames_wait_for_ticks_(frames_wait_for_ticks) {}

std::optional<TimePoint> FramePresenter::NextFrameAt(std::optional<TimePoint> next_tick) const {
  if ((!maybe_changed_ && !present_whole_) || window_.Minimized()) return std::nullopt;
  // Frames ride on the ticks: drawn right after a tick's handler they leave the most time before
  // the next tick. Only when a frame fits before the next tick does the loop wake for a frame
  // alone.
  const TimePoint frame_at = std::max(pacer_.NextFrameAt(), clock_.Now());
  if (next_tick && frames_wait_for_ticks_ && *next_tick <= frame_at + refresh_period_) {
    return std::nullopt;
  }
  if (next_tick && !pacer_.FitsBefore(frame_at, *next_tick, last_frame_pixels_)) {
    return std::nullopt;
  }
  return frame_at;
}

void FramePresenter::UpdateCursor() {
  // Finding the link means measuring its text: only when the pointer or the panel moved.
  if (!cursor_stale_) return;
  window_.SetHandCursor(input_.PointerOverLink());
  cursor_stale_ = false;
}

bool FramePresenter::UpdatePictures() {
  const TForm1& form = program_.Form1;
  bool changed = false;
  const PanelUiState panel_look = input_.PanelLook(window_.HasInputFocus());
  const uint64_t controls = ControlsFingerprint(form);
  if (!painted_panel_look_ || *painted_panel_look_ != panel_look || controls != painted_controls_) {
    // During the intro the panel is hidden: there is nothing to paint.
    if (AnyControlVisible(form)) {
      const RgbaImage panel = PaintClientControls(form, panel_look);
      composer_.SetClientImage(ClientLayer::Under, &panel);
    } else {
      composer_.SetClientImage(ClientLayer::Under, nullptr);
    }
    painted_panel_look_ = panel_look;
    painted_controls_ = controls;
    cursor_stale_ = true;
    changed = true;
  }
  std::optional<QuestionUiState> question_look;
  if (form.QuestionOpen()) question_look = input_.QuestionLook();
  if (question_look != painted_question_look_) {
    if (question_look) {
      const RgbaImage question = PaintQuestion(kCloseQuestion, *question_look);
      composer_.SetClientImage(ClientLayer::Over, &question);
    } else {
      composer_.SetClientImage(ClientLayer::Over, nullptr);
    }
    painted_question_look_ = question_look;
    cursor_stale_ = true;
    changed = true;
  }
  return changed;
}

void FramePresenter::PresentIfDue() {
  PresentIfDue(program_.NextTickDue());
}

void FramePresenter::PresentIfDue(std::optional<TimePoint> next_tick) {
  if (!maybe_changed_ && !present_whole_) return;
  if (window_.Minimized()) {
    // Nothing is drawn while minimised; the window is presented whole when it comes back.
    maybe_changed_ = false;
    present_whole_ = true;
    return;
  }
  const TimePoint now = clock_.Now();
  if (now < pacer_.NextFrameAt()) return;
  const bool just_ticked = just_ticked_;
  just_ticked_ = false;
  maybe_changed_ = false;

  pictures_pending_ = UpdatePictures() || pictures_pending_;
  UpdateCursor();
  // While the scenes change from frame to frame (the preview spins), the digest that would tell
  // an unchanged frame is only work; it is taken again once a frame found nothing to draw.
  std::optional<uint64_t> scenes;
  if (!scenes_keep_changing_) {
    scenes = ScenesFingerprint(program_.Form1);
    if (!present_whole_ && !pictures_pending_ && *scenes == drawn_scenes_) return;
  }
  ClientComposer::Plan plan = composer_.PlanFrame(program_.Form1);
  scenes_keep_changing_ = !plan.Region.Empty();
  if (plan.Region.Empty() && !present_whole_) {
    drawn_scenes_ = scenes ? *scenes : ScenesFingerprint(program_.Form1);
    pictures_pending_ = false;
    return;
  }
  const PixelRegion drawn = plan.Region;
  const int64_t pixels =
      present_whole_ ? int64_t{composer_.Framebuffer().Width()} * composer_.Framebuffer().Height()
                     : drawn.Pixels();
  last_frame_pixels_ = pixels;
  if (!pacer_.MayStart(now, next_tick, pixels, just_ticked)) {
    // After the next tick, with the state as it is then.
    maybe_changed_ = true;
    return;
  }

  composer_.Draw(std::move(plan));
  window_.Present(composer_.Framebuffer(), drawn.Rects(), present_whole_);
  if (scenes) drawn_scenes_ = *scenes;
  pictures_pending_ = false;
  present_whole_ = false;
  const TimePoint done = clock_.Now();
  pacer_.Drawn(now, done - now, pixels);
  if (statistics_ != nullptr) statistics_->FramePresented(done, done - now, pixels);
}

}  // namespace quadrop
