#pragma once

#include <cstdint>
#include <random>

namespace quadrop {

class Program;
class ScriptMachine;
using SimMachine = ScriptMachine;

// Plays a program the way a careless player with a restless mouse would: keys pressed and let
// go, START and PAUZA clicks, the link, focus changes, closes and answers, and now and then a
// nearly full row dropped into the well so that line clearing gets its share.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint32_t seed) : rng_(seed) {}

  // How long to wait before the next event: mostly short gaps (taps, focus flicker), sometimes a
  // long stretch of play.
  int64_t NextGapMs();

  // Performs one random event. Closes are asked for only when `may_close` is true.
  void Act(Program& program, SimMachine& machine, bool may_close);

  uint32_t NextSeed() { return static_cast<uint32_t>(rng_()); }

 private:
  bool Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

  std::mt19937 rng_;
};

}  // namespace quadrop
