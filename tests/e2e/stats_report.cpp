/*
 * Turns the `quadrop-stats:` lines a game writes to standard error into values a test can wait on.
 * The whole error text is parsed afresh at each poll, so no read position is kept between calls.
 * Of the two waiting functions, one repeats SIGUSR1 every round until a field turns up, the other
 * sends it once and watches the count of interval reports grow.
 */
#include "stats_report.h"

#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace quadrop::e2e {

std::optional<std::map<std::string, std::string>> LastStatsReport(const std::string& errors,
                                                                  const std::string& kind) {
  // The space at the end keeps `run` from matching a kind that merely begins with it.
  const std::string mark = "quadrop-stats: " + kind + " ";
  std::optional<std::map<std::string, std::string>> last;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(mark)) continue;
    std::map<std::string, std::string> fields;
    std::istringstream words(line.substr(mark.size()));
    for (std::string word; words >> word;) {
      const size_t equals = word.find('=');
      // Split at the first '=': `a=b=c` gives `a` the value `b=c`. A word without one is skipped.
      if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    last = std::move(fields);
  }
  return last;
}

std::optional<std::string> WaitForReportedField(GameSession& game, const std::string& field,
                                                Clock::duration limit) {
  for (const auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
    game.SendSignal(SIGUSR1);
    // The loop answers at its next wake, a few milliseconds away at most.
    std::this_thread::sleep_for(50ms);
    if (const auto report = LastStatsReport(game.ErrorOutput(), "interval")) {
      if (const auto found = report->find(field); found != report->end()) return found->second;
    }
  }
  return std::nullopt;
}

namespace {

// The number of interval reports, and the sum of their ticks.
std::pair<int, long long> IntervalTicks(const std::string& errors) {
  const std::string mark = "quadrop-stats: interval ";
  std::pair<int, long long> result{0, 0};
  // Whole lines only: a report may be caught half written.
  std::istringstream lines(errors.substr(0, errors.rfind('\n') + 1));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(mark)) continue;
    ++result.first;
    std::istringstream words(line.substr(mark.size()));
    for (std::string word; words >> word;) {
      if (word.starts_with("ticks=")) result.second += std::stoll(word.substr(6));
    }
  }
  return result;
}

}  // namespace

std::optional<long long> ReportedTicks(GameSession& game, Clock::duration limit) {
  // Counted before the signal: a quick report counted here would never look new below.
  const int reports = IntervalTicks(game.ErrorOutput()).first;
  game.SendSignal(SIGUSR1);
  for (const auto deadline = Clock::now() + limit;;) {
    const auto [now_reports, ticks] = IntervalTicks(game.ErrorOutput());
    if (now_reports > reports) return ticks;
    // Checked after the reports, so one written just before the game ended still counts.
    if (game.WaitForExit(0s) || Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

}  // namespace quadrop::e2e
