#include "shell/desktop/real_time_loop.h"

#include <SDL.h>

#include <iostream>
#include <thread>

#include "shell/desktop/sdl_event_translation.h"

namespace quadrop {
namespace {

using std::chrono::milliseconds;

// Below this the wait for a deadline is a plain sleep: the event wait counts whole milliseconds.
constexpr TimePoint kShortestEventWait = milliseconds(2);

}  // namespace

RealTimeLoop::RealTimeLoop(GameWindow& window, RealTimeRun& run, Gamepads& pads,
                           const SteadyClock& clock)
    : window_(window), run_(run), pads_(pads), clock_(clock) {}

void RealTimeLoop::Run() {
  while (!quit_ && !run_.Ended()) {
    HandlePendingEvents();
    if (quit_) break;
    const TimePoint wake = run_.Turn();
    if (run_.Ended()) break;
    if (RunStatistics* statistics = run_.Statistics();
        statistics != nullptr && RunStatistics::ReportRequested()) {
      statistics->ReportInterval(std::cerr, clock_.Now());
    }
    WaitUntil(wake);
  }
}

void RealTimeLoop::HandlePendingEvents() {
  // One look at the display per turn of the loop (SDL_PollEvent would look again for each event).
  SDL_PumpEvents();
  SDL_Event event;
  while (!quit_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (!TakeEvent(event, run_, window_, &pads_)) quit_ = true;
  }
}

void RealTimeLoop::WaitUntil(TimePoint deadline) {
  const TimePoint remaining = deadline - clock_.Now();
  if (remaining <= TimePoint::zero()) return;
  if (remaining >= kShortestEventWait) {
    // Wake for an event, or a little before the deadline, then sleep out the rest exactly.
    const auto wait = std::chrono::duration_cast<milliseconds>(remaining) - milliseconds(1);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) != 0) {
      if (!TakeEvent(event, run_, window_, &pads_)) quit_ = true;
      return;
    }
  }
  std::this_thread::sleep_until(clock_.ToSystem(deadline));
}

}  // namespace quadrop
