#pragma once

#include <cstdint>

namespace quadrop {

// Rows to clear from one level to the next.
inline constexpr int32_t kLinesPerLevel = 10;

// The gravity interval in ms for a level: 1000 at level 1 down to 150 at level 10, and 150 for
// every level above.
uint32_t GravityInterval(int32_t level);

}  // namespace quadrop
