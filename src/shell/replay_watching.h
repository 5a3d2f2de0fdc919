#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"
#include "shell/script_replay.h"
#include "shell/window_keys.h"

namespace quadrop {

// How far Left and Right move a replay being watched.
inline constexpr TimePoint kReplayJump = std::chrono::seconds(5);

// What the window's keys do to a replay being watched, `length` long: Space pauses it and plays
// it on, Left and Right go 5 s back and forward, [ and ] play it slower and faster (¼× to 8×),
// Home and End go to its start and its end, and the period steps one tick forward, paused. A key
// held down moves on (Left, Right, the period) or does what it did once. True when the key did
// something.
bool WatchByKey(ScriptReplay& replay, WindowKey key, bool repeat, TimePoint length);

// What a page asks of a replay being watched, each with a number of the page's (WatchByRequest).
enum class ReplayRequest { Play, Pause, Seek, Speed, Step };

// The most ticks one step request moves: forwards a tick is a short run on, but each tick back
// runs the script again from its start.
inline constexpr int kMostTicksForward = 1000;
inline constexpr int kMostTicksBack = 10;

// The moment `ms` milliseconds into a replay `length` long: held within 0 and `length`, and 0 for a
// number that is none (NaN). Any double is taken.
TimePoint ReplayMomentOfMs(double ms, TimePoint length);

// Does `request` to a replay `length` long, with the page's `value`: Seek to `value` ms, Speed at
// `value` quarters of real time (any other number is the nearest known speed slower, at least
// ¼×), Step `value` ticks (within -kMostTicksBack and kMostTicksForward; fractions dropped).
// Play and Pause take no value. Any double is taken, the infinities too; a request for NaN moves
// nothing.
void WatchByRequest(ScriptReplay& replay, ReplayRequest request, double value, TimePoint length);

// A speed for people: "¼×", "½×", "1×" ... "8×".
std::string SpeedName(int quarters);

// The window's title while a replay is watched: the program's caption, where the replay is, how
// long it is and how fast it plays, or that it is paused:
// "Quadrop beta 1 (nagranie 0:12 / 3:05, 2×)".
std::string WatchingTitle(std::string_view caption, TimePoint at, TimePoint length,
                          int speed_quarters, bool playing);

}  // namespace quadrop
