/*
 * Gathers the costs of a run in two parallel spans, one for the whole run and one since the last
 * interval report, and prints either as a single line. Ticks and frames are added to both spans,
 * so an interval can be cleared without losing the run's totals. The window's showing, the first
 * frame and the intro are kept once, outside the spans. A signal only raises a flag; the caller
 * polls ReportRequested() and then calls ReportInterval() itself.
 */
#include "shell/run_statistics.h"

#include <sys/resource.h>

#include <csignal>
#include <ostream>

namespace quadrop {
namespace {

constexpr uint32_t kFastTimerPeriodMs = 10;

// Of the type a signal handler may portably write; the handler does nothing else, as writing to a
// stream there could break one already in use.
volatile std::sig_atomic_t report_asked = 0;

extern "C" void AskForReport(int) {
  report_asked = 1;
}

double Milliseconds(TimePoint t) {
  return std::chrono::duration<double, std::milli>(t).count();
}

double Seconds(TimePoint t) {
  return std::chrono::duration<double>(t).count();
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  // User and system time together, over all the process's threads.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall clock, to compare with a moment taken by another process (a benchmark's launch).
int64_t UnixMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB, so 51200 comes out as 50 MiB.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The q-quantile (0..1) in milliseconds; 0 for no values.
double Quantile(const DurationHistogram& values, double q) {
  return Milliseconds(values.Quantile(q));
}

void WriteLateness(std::ostream& out, const char* prefix, const DurationHistogram& late) {
  out << ' ' << prefix << "ticks=" << late.Count() << ' ' << prefix
      << "late_median_ms=" << Quantile(late, 0.5) << ' ' << prefix
      << "late_p99_ms=" << Quantile(late, 0.99) << ' ' << prefix
      << "late_max_ms=" << Quantile(late, 1.0);
}

}  // namespace

RunStatistics::RunStatistics() {
  // The run counts from the start of the process, like its wall time from the start of main.
  interval_.cpu_start = ProcessorSeconds();
}

void RunStatistics::TickDelivered(TimePoint due, TimePoint delivered, uint32_t interval_ms) {
  for (Span* span : {&run_, &interval_}) {
    span->lateness.Add(delivered - due);
    // A 10 ms tick goes into both histograms, so the `fast_` figures are a subset of the general
    // ones, not an addition to them.
    if (interval_ms == kFastTimerPeriodMs) span->lateness_10ms.Add(delivered - due);
  }
}

void RunStatistics::WindowShown(TimePoint at) {
  shown_ = at;
  // Read at the time of this call rather than converted from `at`, which comes from another clock.
  shown_unix_us_ = UnixMicroseconds();
}

void RunStatistics::FramePresented(TimePoint at, TimePoint drawing, int64_t pixels) {
  // Later frames leave both first-frame moments alone, so the two keep describing the same frame.
  if (!first_frame_) {
    first_frame_ = at;
    first_frame_unix_us_ = UnixMicroseconds();
  }
  for (Span* span : {&run_, &interval_}) {
    span->drawing.Add(drawing);
    span->pixels += pixels;
  }
}

void RunStatistics::IntroEnded(int32_t ticks, TimePoint duration) {
  // The first ending is kept; later calls change nothing.
  if (!intro_) intro_.emplace(ticks, duration);
}

void RunStatistics::ReportOnSignal() {
  std::signal(SIGUSR1, AskForReport);
}

bool RunStatistics::ReportRequested() {
  if (report_asked == 0) return false;
  // Signals that arrive before this poll merge into one report, since the flag holds no count.
  report_asked = 0;
  return true;
}

void RunStatistics::ReportInterval(std::ostream& out, TimePoint now) {
  // Written before the span is replaced, or the line would describe an empty stretch.
  Write(out, "interval", interval_, now);
  interval_ = Span{};
  interval_.start = now;
  // A fresh Span has cpu_start 0, which would charge the next interval with all the processor time
  // since the process began.
  interval_.cpu_start = ProcessorSeconds();
}

void RunStatistics::Report(std::ostream& out, TimePoint now) const {
  Write(out, "run", run_, now);
}

std::optional<TimePoint> RunStatistics::IntroDuration() const {
  if (!intro_) return std::nullopt;
  return intro_->second;
}

std::optional<int32_t> RunStatistics::IntroTicks() const {
  if (!intro_) return std::nullopt;
  return intro_->first;
}

std::optional<TimePoint> RunStatistics::TickLateness(double q) const {
  if (run_.lateness.Count() == 0) return std::nullopt;
  return run_.lateness.Quantile(q);
}

void RunStatistics::Write(std::ostream& out, const char* name, const Span& span,
                          TimePoint now) const {
  // run_.start stays 0, so for the whole run this is simply `now`, which must be counted from the
  // run's start.
  const double wall = Seconds(now - span.start);
  const double cpu = ProcessorSeconds() - span.cpu_start;
  const int64_t frames = span.drawing.Count();
  // With several threads the percentage can pass 100: 3 s of processor time in 2 s of wall time
  // gives 150. No elapsed time gives 0 instead of a division by zero.
  out << "quadrop-stats: " << name << " wall_s=" << wall << " cpu_s=" << cpu
      << " cpu_pct=" << (wall > 0 ? 100.0 * cpu / wall : 0.0);
  WriteLateness(out, "", span.lateness);
  WriteLateness(out, "fast_", span.lateness_10ms);
  out << " frames=" << frames << " fps=" << (wall > 0 ? static_cast<double>(frames) / wall : 0.0)
      << " frame_median_ms=" << Quantile(span.drawing, 0.5)
      << " frame_p99_ms=" << Quantile(span.drawing, 0.99)
      << " frame_max_ms=" << Quantile(span.drawing, 1.0)
      << " pixels_per_frame=" << (frames > 0 ? span.pixels / frames : 0);
  // These fields, the intro's and the peak memory describe the whole run even on an interval line.
  // A moment not yet reached leaves its fields out, so a reader must look fields up by name, not
  // by position.
  if (shown_) out << " shown_ms=" << Milliseconds(*shown_) << " shown_unix_us=" << shown_unix_us_;
  if (first_frame_) {
    out << " first_frame_ms=" << Milliseconds(*first_frame_)
        << " first_frame_unix_us=" << first_frame_unix_us_;
  }
  if (intro_) out << " intro_ticks=" << intro_->first << " intro_s=" << Seconds(intro_->second);
  out << " peak_rss_mib=" << PeakResidentMiB() << '\n';
}

}  // namespace quadrop
