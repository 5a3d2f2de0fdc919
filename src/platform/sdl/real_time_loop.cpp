/*
 * Drives the program and its window from a single loop. One pass takes in waiting events, runs the
 * ticks that are due, sets the cursor, draws a frame if needed and then sleeps until the next
 * deadline. Events and ticks do not draw: they set maybe_changed_, and PresentIfChanged compares
 * fingerprints with those of the last frame to decide whether drawing is worthwhile. The order
 * within a pass matters, since PresentIfChanged clears the flag that UpdateCursor reads, and what
 * it leaves set makes NextDeadline count the next frame in.
 */
#include "platform/sdl/real_time_loop.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/sdl/frame_fingerprint.h"
#include "render/gl/client_area.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// Below this the wait for a deadline is a plain sleep: the event wait counts whole milliseconds.
constexpr TimePoint kShortestEventWait = milliseconds(2);
// How long the loop sleeps when nothing at all is scheduled.
constexpr TimePoint kIdleWake = milliseconds(250);

// Letters and main-row digits share WindowKey::Letter and are told apart by `letter`, which holds
// the upper-case character, so SDLK_q gives 'Q' and SDLK_7 gives '7'. For other keys it is 0.
WindowKey KeyOf(SDL_Keycode key, char& letter) {
  letter = 0;
  switch (key) {
    case SDLK_TAB:
      return WindowKey::Tab;
    case SDLK_SPACE:
      return WindowKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return WindowKey::Enter;
    case SDLK_ESCAPE:
      return WindowKey::Escape;
    case SDLK_LEFT:
      return WindowKey::Left;
    case SDLK_RIGHT:
      return WindowKey::Right;
    case SDLK_UP:
      return WindowKey::Up;
    case SDLK_DOWN:
      return WindowKey::Down;
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    letter = static_cast<char>('A' + (key - SDLK_a));
    return WindowKey::Letter;
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    letter = static_cast<char>('0' + (key - SDLK_0));
    return WindowKey::Letter;
  }
  return WindowKey::Other;
}

}  // namespace

// The frame period is one refresh in whole nanoseconds: 60 Hz gives 1'000'000'000 / 60 =
// 16'666'666 ns. RefreshRate() must not return 0, as it is the divisor.
RealTimeLoop::RealTimeLoop(GameWindow& window, Program& program, SceneRenderer& renderer,
                           const SteadyClock& clock, RunStatistics* statistics)
    : window_(window),
      program_(program),
      clock_(clock),
      statistics_(statistics),
      renderer_(renderer),
      input_(program, LayOutQuestionBox()),
      frame_period_(std::chrono::nanoseconds(1'000'000'000 / window.RefreshRate())) {}

void RealTimeLoop::Run() {
  window_.Show();
  while (!quit_ && !program_.Ended()) {
    HandlePendingEvents();
    if (quit_) break;
    DeliverDueTicks();
    if (program_.Ended()) break;
    UpdateCursor();
    PresentIfChanged();
    WaitUntil(NextDeadline());
  }
}

void RealTimeLoop::HandlePendingEvents() {
  SDL_Event event;
  while (!quit_ && SDL_PollEvent(&event))
    HandleEvent(event);
}

void RealTimeLoop::WaitUntil(TimePoint deadline) {
  const TimePoint remaining = deadline - clock_.Now();
  if (remaining <= TimePoint::zero()) return;
  // With 10 ms left the event wait gets 9 ms and the sleep below takes the remainder. The 2 ms
  // limit keeps the timeout at 1 ms or more. An event ends the wait early, and Run() then makes a
  // new pass with a new deadline.
  if (remaining >= kShortestEventWait) {
    // Wake for an event, or a little before the deadline, then sleep out the rest exactly.
    const auto wait = std::chrono::duration_cast<milliseconds>(remaining) - milliseconds(1);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0) {
      HandleEvent(event);
      return;
    }
  }
  std::this_thread::sleep_until(clock_.ToSystem(deadline));
}

TimePoint RealTimeLoop::NextDeadline() const {
  const TimePoint now = clock_.Now();
  TimePoint deadline = now + kIdleWake;
  const std::optional<TimePoint> due = program_.NextTickDue();
  if (due) deadline = std::min(deadline, *due);
  if ((maybe_changed_ || force_repaint_) && !window_.Minimized()) {
    // Frames ride on the ticks: drawn right after a tick's handler they leave the most time
    // before the next tick. Only when no tick is near does the loop wake for a frame alone.
    const TimePoint frame_at = std::max(next_frame_at_, now);
    // At 60 Hz with a frame allowed now, a tick due in 10 ms is within the 16.7 ms period, so the
    // frame waits for it. With the tick 100 ms away the deadline becomes frame_at, which is now,
    // and WaitUntil returns at once.
    if (!due || *due > frame_at + frame_period_) deadline = std::min(deadline, frame_at);
  }
  return deadline;
}

void RealTimeLoop::DeliverDueTicks() {
  for (;;) {
    const std::optional<TimePoint> due = program_.NextTickDue();
    // The clock is read again for each tick, so one that falls due while a handler runs is still
    // delivered in this call, and a handler that ends the program stops the loop.
    const TimePoint now = clock_.Now();
    if (program_.Ended() || !due || *due > now) return;
    program_.DeliverNextTick(now);
    if (statistics_ != nullptr) statistics_->TickDelivered(*due, now);
    maybe_changed_ = true;
  }
}

void RealTimeLoop::HandleEvent(const SDL_Event& event) {
  // Set for events of every type, even those ignored below; a needless hint costs a comparison of
  // fingerprints, not a frame.
  maybe_changed_ = true;
  switch (event.type) {
    case SDL_QUIT:
      // With quitting on the last window's close switched off, this comes only from a signal
      // (SIGTERM, SIGINT): end at once and cleanly, without asking.
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          input_.CloseRequested();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input_.FocusLost();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input_.MouseLeft();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          force_repaint_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) input_.MouseDown(event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) input_.MouseUp(event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      input_.MouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_KEYDOWN: {
      char letter = 0;
      const WindowKey key = KeyOf(event.key.keysym.sym, letter);
      // A held key counts as one press, except Tab, whose repeats are passed on.
      if (event.key.repeat != 0 && key != WindowKey::Tab) break;
      const Uint16 mod = event.key.keysym.mod;
      input_.KeyDown(key, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0, letter);
      break;
    }
    case SDL_KEYUP: {
      char letter = 0;
      input_.KeyUp(KeyOf(event.key.keysym.sym, letter));
      break;
    }
    default:
      break;
  }
}

void RealTimeLoop::UpdateCursor() {
  if (maybe_changed_) window_.SetHandCursor(input_.PointerOverLink());
}

void RealTimeLoop::PresentIfChanged() {
  if (!maybe_changed_ && !force_repaint_) return;
  if (window_.Minimized()) {
    // Nothing is drawn while minimised; the window is repainted when it comes back.
    maybe_changed_ = false;
    force_repaint_ = true;
    return;
  }
  const TimePoint now = clock_.Now();
  // Too early for another frame: maybe_changed_ stays set, so NextDeadline() still counts the
  // frame in and the change is not lost.
  if (now < next_frame_at_) return;
  maybe_changed_ = false;

  const TForm1& form = program_.Form1;
  const PanelUiState panel_look = input_.PanelLook(window_.HasInputFocus());
  const uint64_t controls = ControlsFingerprint(form);
  const bool panel_changed = force_repaint_ || !painted_panel_look_ ||
                             *painted_panel_look_ != panel_look || controls != painted_controls_;
  std::optional<QuestionUiState> question_look;
  if (form.QuestionOpen()) question_look = input_.QuestionLook();
  // An empty optional stands for a closed question, so opening, closing and a changed look all
  // count as differences.
  const bool question_changed = question_look != painted_question_look_;
  const uint64_t scenes = ScenesFingerprint(form);
  if (!force_repaint_ && !panel_changed && !question_changed && scenes == presented_scenes_) {
    return;
  }

  if (panel_changed) {
    panel_image_ = PaintClientControls(form, panel_look);
    painted_panel_look_ = panel_look;
    painted_controls_ = controls;
  }
  if (question_changed && question_look) question_image_ = PaintCloseQuestion(*question_look);
  painted_question_look_ = question_look;
  presented_scenes_ = scenes;
  force_repaint_ = false;

  // During the intro the panel is hidden: no need to draw its empty picture.
  const RgbaImage* under = AnyControlVisible(form) ? &panel_image_ : nullptr;
  DrawClientArea(form, renderer_, under, question_look ? &question_image_ : nullptr);
  window_.Present();
  // Counted from before the painting, so a frame that takes 5 ms at 60 Hz leaves about 11.7 ms
  // until the next one may come.
  next_frame_at_ = now + frame_period_;
  if (statistics_ != nullptr) statistics_->FramePresented(clock_.Now(), clock_.Now() - now);
}

}  // namespace quadrop
