#pragma once

#include <map>
#include <optional>
#include <string>

#include "game_session.h"

namespace quadrop::e2e {

// The fields of the last `quadrop-stats: KIND name=value ...` line in a game's standard error
// (KIND is `run` or `interval`); empty when there is none.
std::optional<std::map<std::string, std::string>> LastStatsReport(const std::string& errors,
                                                                  const std::string& kind);

// Asks a game run with QUADROP_STATS=1 for interval reports (SIGUSR1) until one has `field`,
// and gives its value; empty when none has it within `limit`. The program's own account of
// where it stands, rather than the time that has passed.
std::optional<std::string> WaitForReportedField(GameSession& game, const std::string& field,
                                                Clock::duration limit = 15s);

// The game's own count of the ticks it has delivered so far: asks a game run with
// QUADROP_STATS=1 for one more interval report (SIGUSR1), waits for it, and sums the `ticks` of
// every interval report. Empty when the report does not come within `limit` (the game ended).
std::optional<long long> ReportedTicks(GameSession& game, Clock::duration limit = 15s);

}  // namespace quadrop::e2e
