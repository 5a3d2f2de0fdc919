/*
 * Turns key presses and a page's numeric requests into calls on a ScriptReplay, and words its
 * state for the window's title. Both ways in hold positions within the recording's length and
 * speeds within the known table before they reach the replay. Nothing is remembered here: the
 * current position, speed and pause state are read from the replay or passed in at each call.
 */
#include "shell/replay_watching.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "shell/replay_clock.h"

namespace quadrop {
namespace {

// The next speed of kReplaySpeedsInQuarters up (`by` 1) or down (`by` -1), held at the ends.
int NextSpeed(int quarters, int by) {
  const int* first = std::begin(kReplaySpeedsInQuarters);
  const int* last = std::end(kReplaySpeedsInQuarters) - 1;
  // A speed missing from the table leaves `at` one past `last`, and the answer is then 1×.
  const int* at = std::find(first, last + 1, quarters);
  if (at > last) return kNormalSpeedInQuarters;
  return by > 0 ? *std::min(at + 1, last) : *std::max(at - 1, first);
}

// "m:ss", whole seconds, rounded down; hours as more minutes.
std::string MinutesAndSeconds(TimePoint at) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at).count();
  // 65 s gives 1 and 5, written "1:05"; without the added zero it would read "1:5".
  const auto within = seconds % 60;
  return std::to_string(seconds / 60) + (within < 10 ? ":0" : ":") + std::to_string(within);
}

}  // namespace

bool WatchByKey(ScriptReplay& replay, WindowKey key, bool repeat, TimePoint length) {
  // Only these keys act on repeats: a held Space would otherwise flip between playing and paused
  // at each one.
  const bool moves_on =
      key == WindowKey::Left || key == WindowKey::Right || key == WindowKey::Period;
  if (repeat && !moves_on) return false;
  switch (key) {
    case WindowKey::Space:
      if (replay.Playing()) {
        replay.Pause();
      } else {
        replay.Play();
      }
      return true;
    case WindowKey::Left:
      // May fall below zero near the start; Seek itself raises it to 0, but knows no length, so
      // Right has to be capped here.
      replay.Seek(replay.At() - kReplayJump);
      return true;
    case WindowKey::Right:
      replay.Seek(std::min(replay.At() + kReplayJump, length));
      return true;
    case WindowKey::BracketLeft:
      replay.SetSpeed(NextSpeed(replay.SpeedInQuarters(), -1));
      return true;
    case WindowKey::BracketRight:
      replay.SetSpeed(NextSpeed(replay.SpeedInQuarters(), 1));
      return true;
    case WindowKey::Home:
      replay.Seek(TimePoint{});
      return true;
    case WindowKey::End:
      replay.Seek(length);
      return true;
    case WindowKey::Period:
      // Step pauses the replay, so without this check the key would also stop one that is playing.
      if (replay.Playing()) return false;
      replay.Step(1);
      return true;
    default:
      return false;
  }
}

TimePoint ReplayMomentOfMs(double ms, TimePoint length) {
  const double length_ms = std::chrono::duration<double, std::milli>(length).count();
  // Compared before any conversion: a double past the range of the nanoseconds has no value there.
  if (!(ms > 0)) return TimePoint{};
  // Also catches positive infinity, so what is converted below is finite and under the length.
  if (ms >= length_ms) return length;
  // Capped once more because a very long length is rounded as a double, and a number just under it
  // could convert to a moment past it.
  return std::min(
      length, std::chrono::duration_cast<TimePoint>(std::chrono::duration<double, std::milli>(ms)));
}

void WatchByRequest(ScriptReplay& replay, ReplayRequest request, double value, TimePoint length) {
  // A request for no number (NaN) moves nothing.
  const bool numbered = request == ReplayRequest::Seek || request == ReplayRequest::Speed ||
                        request == ReplayRequest::Step;
  if (numbered && std::isnan(value)) return;
  // Numbers held within what they may be before they become ints.
  const auto within = [value](int least, int most) {
    // Clamped while still a double, since casting one outside int's range is undefined: 2.9
    // becomes 2, and infinity becomes `most`.
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(least), static_cast<double>(most)));
  };
  switch (request) {
    case ReplayRequest::Play:
      replay.Play();
      return;
    case ReplayRequest::Pause:
      replay.Pause();
      return;
    case ReplayRequest::Seek:
      replay.Seek(ReplayMomentOfMs(value, length));
      return;
    case ReplayRequest::Speed:
      // 0.5 truncates to 0 and is raised to 1, the slowest speed; 6 passes through and SetSpeed
      // takes it as 4.
      replay.SetSpeed(
          std::max(within(0, kReplaySpeedsInQuarters[std::size(kReplaySpeedsInQuarters) - 1]),
                   kReplaySpeedsInQuarters[0]));
      return;
    case ReplayRequest::Step:
      replay.Step(within(-kMostTicksBack, kMostTicksForward));
      return;
  }
}

std::string SpeedName(int quarters) {
  if (quarters == 1) return "\u00bc\u00d7";
  if (quarters == 2) return "\u00bd\u00d7";
  // The speeds left are whole multiples of 4, so the division is exact: 32 quarters give 8.
  return std::to_string(quarters / kNormalSpeedInQuarters) + "\u00d7";
}

std::string WatchingTitle(std::string_view caption, TimePoint at, TimePoint length,
                          int speed_quarters, bool playing) {
  std::string title(caption);
  title += " (nagranie " + MinutesAndSeconds(at) + " / " + MinutesAndSeconds(length) + ", ";
  title += playing ? SpeedName(speed_quarters) : std::string("pauza");
  title += ")";
  return title;
}

}  // namespace quadrop
