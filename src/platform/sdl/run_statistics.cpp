/*
 * Gathers one figure per delivered tick and per presented frame and turns them into a single
 * summary line, to which Report adds the process's own processor time and peak memory from
 * getrusage.
 */
#include "platform/sdl/run_statistics.h"

#include <sys/resource.h>

#include <algorithm>
#include <ostream>

namespace quadrop {
namespace {

double Milliseconds(TimePoint t) {
  return std::chrono::duration<double, std::milli>(t).count();
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

void RunStatistics::FramePresented(TimePoint at, TimePoint drawing) {
  if (frames_++ == 0) first_frame_ = at;
  drawing_.push_back(drawing);
}

void RunStatistics::Report(std::ostream& out, TimePoint run_time) const {
  // The values come by copy because nth_element reorders them. The index is rounded down: for ten
  // values the median is 0.5 * 9 = 4.5, so index 4, the fifth smallest, and q = 1 gives the
  // largest. An empty list yields 0.
  auto quantile = [](std::vector<TimePoint> values, double q) {
    if (values.empty()) return 0.0;
    const size_t k = static_cast<size_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(k), values.end());
    return Milliseconds(values[k]);
  };
  rusage usage{};
  // Linux gives ru_maxrss in KiB, hence the division by 1024 below for MiB.
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  const double wall = Milliseconds(run_time) / 1000.0;
  out << "quadrop: " << lateness_.size() << " ticks, late by median " << quantile(lateness_, 0.5)
      << " ms, p99 " << quantile(lateness_, 0.99) << " ms, max " << quantile(lateness_, 1.0)
      << " ms; " << frames_ << " frames (" << (wall > 0 ? static_cast<double>(frames_) / wall : 0.0)
      << " per s, drawn in median " << quantile(drawing_, 0.5) << " ms, p99 "
      << quantile(drawing_, 0.99) << " ms); first frame at " << Milliseconds(first_frame_)
      << " ms; cpu " << cpu << " s in " << wall << " s (" << (wall > 0 ? 100.0 * cpu / wall : 0.0)
      << " %); peak RSS " << usage.ru_maxrss / 1024.0 << " MiB\n";
}

}  // namespace quadrop
