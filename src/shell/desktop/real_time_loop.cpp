#include "shell/desktop/real_time_loop.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "render/panel/question_box.h"
#include "shell/desktop/sdl_event_translation.h"
#include "shell/loop_wake.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// Below this the wait for a deadline is a plain sleep: the event wait counts whole milliseconds.
constexpr TimePoint kShortestEventWait = milliseconds(2);

}  // namespace

RealTimeLoop::RealTimeLoop(GameWindow& window, Program& program, ProgramTime& time,
                           SceneRenderer& renderer, ClientComposer& composer, Gamepads& pads,
                           const SteadyClock& clock, RunStatistics* statistics)
    : window_(window),
      program_(program),
      time_(time),
      pads_(pads),
      clock_(clock),
      statistics_(statistics),
      input_(program, LayOutQuestionBox(kCloseQuestion)),
      ticks_(program, statistics, &time),
      presenter_(window, program, input_, renderer, composer, clock,
                 std::chrono::nanoseconds(1'000'000'000 / window.RefreshRate()), statistics) {}

void RealTimeLoop::Run() {
  while (!quit_ && !program_.Ended()) {
    HandlePendingEvents();
    if (quit_) break;
    if (ticks_.DeliverDue(clock_) > 0) presenter_.Ticked();
    if (program_.Ended()) break;
    if (statistics_ != nullptr && RunStatistics::ReportRequested()) {
      statistics_->ReportInterval(std::cerr, clock_.Now());
    }
    presenter_.PresentIfDue();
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

void RealTimeLoop::HandleEvent(const SDL_Event& event) {
  time_.EventComing(clock_.Now(), program_.NextTickDue());
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    window_.ToggleFullscreen();
    presenter_.PresentWhole();
    return;
  }
  if (!PassEvent(event, input_, presenter_, pads_, window_.PointerFit())) quit_ = true;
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
  return NextWake(program_, &presenter_, clock_.Now());
}

}  // namespace quadrop
