/*
 * Draws integers from 0 to n - 1, taking queued values first and running the generator only when
 * the queue is empty. Queued draws leave the generator's state untouched, so its sequence resumes
 * where it stopped.
 */
#include "core/random_source.h"

#include <stdexcept>
#include <string>

namespace quadrop {

// PCG-XSH-RR 32: small, fast and well distributed.
uint32_t RandomSource::NextBits() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rot = static_cast<uint32_t>(old >> 59U);
  return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

void RandomSource::Seed(uint32_t seed) {
  state_ = 0;
  NextBits();
  state_ += seed;
  NextBits();
}

int32_t RandomSource::Random(int32_t n) {
  if (n <= 0) throw std::invalid_argument("random draw needs n > 0");
  if (!queued_.empty()) {
    const int32_t value = queued_.front();
    queued_.pop_front();
    if (value < 0 || value >= n) {
      throw std::out_of_range("queued random value " + std::to_string(value) + " is not below " +
                              std::to_string(n));
    }
    return value;
  }
  // Rejection keeps every value equally likely.
  const auto bound = static_cast<uint32_t>(n);
  // This is 2^32 mod n, the number of surplus low values to reject. For n = 7 it is 4, so 0 to 3
  // are redrawn and the rest divide evenly among the remainders.
  const uint32_t threshold = (0U - bound) % bound;
  for (;;) {
    const uint32_t bits = NextBits();
    if (bits >= threshold) return static_cast<int32_t>(bits % bound);
  }
}

void RandomSource::Queue(const std::vector<int32_t>& values) {
  queued_.insert(queued_.end(), values.begin(), values.end());
}

}  // namespace quadrop
