#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <utility>

#include "core/clock.h"
#include "shell/duration_histogram.h"

namespace quadrop {

// What one run of the game window cost: how late the timer ticks came (all of them, and those of
// the 10 ms timers apart), how many frames were presented and what drawing them took, when the
// first frame came, how long the intro took, the processor time and the peak memory. Collected
// only when asked for (QUADROP_STATS=1).
//
// The report is one line of `name=value` fields on standard error, for people and scripts alike:
// one for the whole run when the game ends, and one for the stretch since the previous report
// each time the process receives SIGUSR1 (a benchmark marks the start and the end of what it
// measures that way).
class RunStatistics {
 public:
  RunStatistics();

  // A tick of a timer with the given period that fell due at `due` and was delivered at
  // `delivered`.
  void TickDelivered(TimePoint due, TimePoint delivered, uint32_t interval_ms);
  // The window came up on the screen at `at`, black as the program's first frame is.
  void WindowShown(TimePoint at);
  // A frame presented at `at` after `drawing` spent drawing and presenting `pixels` pixels.
  void FramePresented(TimePoint at, TimePoint drawing, int64_t pixels);
  // The intro ended after `ticks` ticks of its timer, `duration` after that timer was switched on.
  void IntroEnded(int32_t ticks, TimePoint duration);

  // Makes SIGUSR1 ask for an interval report; ReportRequested() then answers true once.
  static void ReportOnSignal();
  static bool ReportRequested();

  // Reports the stretch since the previous interval report (or the start) and starts a new one.
  void ReportInterval(std::ostream& out, TimePoint now);
  // Reports the whole run.
  void Report(std::ostream& out, TimePoint now) const;

  // The run so far, for a shell that shows the figures itself (the browser page).
  std::optional<TimePoint> FirstFrameAt() const { return first_frame_; }
  std::optional<TimePoint> IntroDuration() const;
  // How many ticks of its timer the intro ran: fewer than its frames when it was skipped.
  std::optional<int32_t> IntroTicks() const;
  int64_t FramesPresented() const { return run_.drawing.Count(); }
  // The lateness below which the fraction `q` (0..1) of the ticks came; empty before any tick.
  std::optional<TimePoint> TickLateness(double q) const;

 private:
  struct Span {
    TimePoint start{0};
    double cpu_start = 0.0;
    DurationHistogram lateness;
    DurationHistogram lateness_10ms;
    DurationHistogram drawing;
    int64_t pixels = 0;
  };
  void Write(std::ostream& out, const char* name, const Span& span, TimePoint now) const;

  Span run_;
  Span interval_;
  std::optional<TimePoint> first_frame_;
  int64_t first_frame_unix_us_ = 0;
  std::optional<TimePoint> shown_;
  int64_t shown_unix_us_ = 0;
  std::optional<std::pair<int32_t, TimePoint>> intro_;
};

}  // namespace quadrop
