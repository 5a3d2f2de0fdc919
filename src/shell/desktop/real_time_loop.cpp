#include "shell/desktop/real_time_loop.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "shell/frame_fingerprint.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// Below this the wait for a deadline is a plain sleep: the event wait counts whole milliseconds.
constexpr TimePoint kShortestEventWait = milliseconds(2);
// How long the loop sleeps when nothing at all is scheduled.
constexpr TimePoint kIdleWake = milliseconds(250);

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

RealTimeLoop::RealTimeLoop(GameWindow& window, Program& program, SceneRenderer& renderer,
                           ClientComposer& composer, const SteadyClock& clock,
                           RunStatistics* statistics)
    : window_(window),
      program_(program),
      clock_(clock),
      statistics_(statistics),
      renderer_(renderer),
      composer_(composer),
      input_(program, LayOutQuestionBox(kCloseQuestion)),
      pacer_(std::chrono::nanoseconds(1'000'000'000 / window.RefreshRate())) {
  // The intro's timer was switched on when the program was created, one period before its due.
  const Timer& sequence = program.Form1.Timer10;
  if (sequence.Due()) intro_started_at_ = *sequence.Due() - milliseconds(sequence.Interval());
}

void RealTimeLoop::Run() {
  window_.Show();
  while (!quit_ && !program_.Ended()) {
    HandlePendingEvents();
    if (quit_) break;
    DeliverDueTicks();
    if (program_.Ended()) break;
    if (statistics_ != nullptr && RunStatistics::ReportRequested()) {
      statistics_->ReportInterval(std::cerr, clock_.Now());
    }
    PresentIfDue();
    WaitUntil(NextDeadline());
  }
}

void RealTimeLoop::HandlePendingEvents() {
  // One look at the display per turn of the loop (SDL_PollEvent would look again for each event).
  SDL_PumpEvents();
  SDL_Event event;
  while (!quit_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    HandleEvent(event);
}

void RealTimeLoop::WaitUntil(TimePoint deadline) {
  const TimePoint remaining = deadline - clock_.Now();
  if (remaining <= TimePoint::zero()) return;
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
  if ((maybe_changed_ || present_whole_) && !window_.Minimized()) {
    // Frames ride on the ticks: drawn right after a tick's handler they leave the most time
    // before the next tick. Only when a frame fits before the next tick does the loop wake for
    // a frame alone.
    const TimePoint frame_at = std::max(pacer_.NextFrameAt(), now);
    if (!due || pacer_.FitsBefore(frame_at, *due, last_frame_pixels_)) {
      deadline = std::min(deadline, frame_at);
    }
  }
  return deadline;
}

void RealTimeLoop::DeliverDueTicks() {
  for (;;) {
    const std::optional<TimePoint> due = program_.NextTickDue();
    const TimePoint now = clock_.Now();
    if (program_.Ended() || !due || *due > now) return;
    const Timer* timer = statistics_ != nullptr ? TimerOfNextTick(now) : nullptr;
    program_.DeliverNextTick(now);
    if (timer != nullptr) {
      statistics_->TickDelivered(*due, now, timer->Interval());
      WatchIntro(*timer, now);
    }
    maybe_changed_ = true;
    just_ticked_ = true;
  }
}

const Timer* RealTimeLoop::TimerOfNextTick(TimePoint now) const {
  // The facility takes the earliest due tick, the lower timer number first among equals.
  const Timer* next = nullptr;
  for (const Timer* timer : program_.Form1.Timers()) {
    const std::optional<TimePoint> due = timer->Due();
    if (due && *due <= now && (next == nullptr || *due < *next->Due())) next = timer;
  }
  return next;
}

void RealTimeLoop::WatchIntro(const Timer& ticked, TimePoint now) {
  const Timer& sequence = program_.Form1.Timer10;
  if (!intro_started_at_) return;
  if (&ticked == &sequence) ++intro_ticks_;
  if (sequence.Enabled()) return;
  statistics_->IntroEnded(intro_ticks_, now - *intro_started_at_);
  intro_started_at_.reset();
}

void RealTimeLoop::HandleEvent(const SDL_Event& event) {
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
          cursor_stale_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          present_whole_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) input_.MouseDown(event.button.x, event.button.y);
      cursor_stale_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) input_.MouseUp(event.button.x, event.button.y);
      cursor_stale_ = true;
      break;
    case SDL_MOUSEMOTION:
      input_.MouseMove(event.motion.x, event.motion.y);
      cursor_stale_ = true;
      break;
    case SDL_KEYDOWN: {
      char letter = 0;
      const WindowKey key = KeyOf(event.key.keysym.sym, letter);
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
  // Finding the link means measuring its text: only when the pointer or the panel moved.
  if (!cursor_stale_) return;
  window_.SetHandCursor(input_.PointerOverLink());
  cursor_stale_ = false;
}

bool RealTimeLoop::UpdatePictures() {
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

void RealTimeLoop::PresentIfDue() {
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
  if (!pacer_.MayStart(now, program_.NextTickDue(), pixels, just_ticked)) {
    // After the next tick, with the state as it is then.
    maybe_changed_ = true;
    return;
  }

  composer_.Draw(std::move(plan));
  // A whole present swaps the buffers, after which the back buffer holds nothing certain.
  const TextureFramebuffer& frame = composer_.Framebuffer();
  window_.BindBackBuffer();
  if (present_whole_) {
    renderer_.CopyFrame(frame, {0, 0, frame.Width(), frame.Height()});
  } else {
    for (const PixelRect& r : drawn.Rects())
      renderer_.CopyFrame(frame, r);
  }
  window_.Present(drawn.Rects(), present_whole_);
  if (scenes) drawn_scenes_ = *scenes;
  pictures_pending_ = false;
  present_whole_ = false;
  const TimePoint done = clock_.Now();
  pacer_.Drawn(now, done - now, pixels);
  if (statistics_ != nullptr) statistics_->FramePresented(done, done - now, pixels);
}

}  // namespace quadrop
