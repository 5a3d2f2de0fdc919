#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "script/script_session.h"

namespace quadrop {

// What a viewer marks on a recording's timeline.
enum class ReplayMarkKind { RowsCleared, LevelRose, Paused, GameOver };

struct ReplayMark {
  TimePoint At;
  ReplayMarkKind Kind;
  bool operator==(const ReplayMark&) const = default;
};

// The most marks an outline keeps: a script that pauses every few ticks for a day stays small.
inline constexpr size_t kMostReplayMarks = 10'000;

// A recording seen whole before it is watched: how long it lasts and where things happen in it.
struct ReplayOutline {
  // The script's time at its end, or where an error stopped it.
  TimePoint Length{};
  // In order of time: each at the moment of the tick or command that did it.
  std::vector<ReplayMark> Marks;
  bool Stopped = false;  // an error ends the script
};

// Runs `script` whole with `options` (its seed, its output folder), as the simulator does, but
// drawing, printing and writing nothing, and outlines it.
ReplayOutline OutlineReplay(std::string_view script, ScriptOptions options);

// The outline as JSON, times in milliseconds of the script:
// {"length":19911,"stopped":false,"marks":[[8420,"rows"],[9900,"level"],[12000,"pause"],
// [19500,"end"]]}.
std::string ReplayOutlineJson(const ReplayOutline& outline);

}  // namespace quadrop
