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

// A speed for people: "¼×", "½×", "1×" ... "8×".
std::string SpeedName(int quarters);

// The window's title while a replay is watched: the program's caption, where the replay is, how
// long it is and how fast it plays, or that it is paused:
// "Quadrop beta 1 (nagranie 0:12 / 3:05, 2×)".
std::string WatchingTitle(std::string_view caption, TimePoint at, TimePoint length,
                          int speed_quarters, bool playing);

}  // namespace quadrop
