// How fast the simulator plays: game seconds per CPU second over a randomised one-hour game,
// without drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/program.h"
#include "sim/random_player.h"
#include "sim/sim_platform.h"

namespace {

using quadrop::Program;
using quadrop::RandomPlayer;
using quadrop::SimMachine;

void BM_SimulateOneHourOfRandomPlay(benchmark::State& state) {
  constexpr int64_t kHourMs = 3'600'000;
  for (auto _ : state) {
    RandomPlayer player(42);
    auto machine = std::make_unique<SimMachine>(7);
    const quadrop::Platform platform = machine->AsPlatform();
    Program program(platform);
    int64_t now = 0;
    while (now < kHourMs) {
      now += player.NextGapMs();
      quadrop::AdvanceVirtualTime(program, machine->Clock, std::chrono::milliseconds(now));
      player.Act(program, *machine, false);
    }
    benchmark::DoNotOptimize(program.Game.Score);
  }
  // Game seconds per CPU second (the benchmark measures CPU time).
  state.counters["game_s_per_cpu_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 3600.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateOneHourOfRandomPlay)->Unit(benchmark::kMillisecond);

}  // namespace
