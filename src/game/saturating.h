#pragma once

#include <cstdint>
#include <limits>

namespace quadrop {

// Adds to a counter without ever passing the largest 32-bit value.
inline void SaturatingAdd(int32_t& counter, int64_t amount) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t sum = int64_t{counter} + amount;
  if (sum > kMax) sum = kMax;
  if (sum < kMin) sum = kMin;
  counter = static_cast<int32_t>(sum);
}

}  // namespace quadrop
