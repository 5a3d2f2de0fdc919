#pragma once

#include <chrono>
#include <optional>

#include "core/clock.h"
#include "game/program.h"
#include "shell/frame_presenter.h"

namespace quadrop {

// How long a shell's loop sleeps when nothing at all is scheduled.
inline constexpr TimePoint kIdleWake = std::chrono::milliseconds(250);

// The next moment a shell's loop must wake for: the program's next tick, the next frame the
// presenter wants (none without a presenter), and kIdleWake after `now` at the latest.
TimePoint NextWake(const Program& program, const FramePresenter* presenter, TimePoint now);
// The same for a program whose next tick comes at `next_tick` of the loop's time.
TimePoint NextWake(std::optional<TimePoint> next_tick, const FramePresenter* presenter,
                   TimePoint now);

}  // namespace quadrop
