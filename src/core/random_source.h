#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace quadrop {

// Uniform integers from 0 to n - 1, from one generator seeded once. Values can be queued ahead of
// the generator, so a test or a script can decide what the next draws return.
class RandomSource {
 public:
  void Seed(uint32_t seed);
  int32_t Random(int32_t n);
  void Queue(const std::vector<int32_t>& values);
  // How many queued values are still to be drawn.
  std::size_t QueuedCount() const { return queued_.size(); }

 private:
  uint32_t NextBits();

  uint64_t state_ = 0x853c49e6748fea9bULL;
  std::deque<int32_t> queued_;
};

}  // namespace quadrop
