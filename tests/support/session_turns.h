#pragma once

// A session turned as a shell's loop turns it, on a virtual clock that jumps to each wake.
#include <algorithm>

#include "core/clock.h"
#include "shell/session.h"

namespace quadrop::testing {

// Turns `session` until the clock reaches `end`, waking where the session says, and once more
// at `end`.
inline void TurnUntil(Session& session, VirtualClock& clock, TimePoint end) {
  while (clock.Now() < end)
    clock.Set(std::min(session.Turn(), end));
  session.Turn();
}

}  // namespace quadrop::testing
