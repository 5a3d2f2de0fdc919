// libFuzzer target: a script played a step at a time, as the page and the window's replay play it
// (ScriptReplay), on a clock that wakes where the replay asks, a little or a lot late, or early;
// what it prints, its errors and its status must be the simulator's for the same script, also
// when it is watched: paused, played faster or slower and sought back and forth between turns.
// The clock's steps and the watching come from the input too (a hash of it), so that the same
// input plays the same way.
// Scripts whose run is longer than the fuzzer's cut are left out.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "cut_short.h"
#include "script/script_run.h"
#include "shell/script_replay.h"

namespace {

using namespace quadrop;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Far more turns than a minute of game time needs, however the clock wakes.
constexpr int64_t kMostTurns = 4'000'000;
// A replay is watched this many times at most, so that it comes to its end.
constexpr int kMostWatchings = 6;

void Fail(const std::string& what, const std::string& script) {
  std::fprintf(stderr, "replay_fuzz: %s\n--- the script ---\n%s\n", what.c_str(), script.c_str());
  std::abort();
}

uint64_t Hash(const uint8_t* data, size_t size) {
  uint64_t hash = 14695981039346656037u;
  for (size_t k = 0; k < size; ++k)
    hash = (hash ^ data[k]) * 1099511628211u;
  return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::istringstream in(script);
  std::ostringstream out, err;
  fuzz::CutShort pace;
  ScriptOptions options;
  options.pace = &pace;
  const int status = RunScript(in, out, err, options);
  // Past what the replay keeps of the output, its run ends with an error line of its own.
  if (pace.cut || out.str().size() >= static_cast<size_t>(kMostReplayOutput)) return 0;

  std::mt19937_64 random(Hash(data, size));
  VirtualClock clock;
  const TimePoint start = nanoseconds(random() % 100'000'000'000);
  clock.Set(start);
  ScriptReplay replay(clock, script, 1);
  int watchings = 0;
  for (int64_t turns = 0; !replay.Ended(); ++turns) {
    if (turns == kMostTurns) Fail("the replay does not end", script);
    const TimePoint wake = replay.Turn();
    const TimePoint now = clock.Now();
    if (wake < now) Fail("the replay asked to wake in the past", script);
    if (wake == now || replay.Ended()) continue;  // work left for a turn at once
    // Having asked for a later moment, it has run every tick due by its time.
    const Program* program = replay.ShownProgram();
    const TimePoint replay_now = watchings == 0 ? now - start : replay.At();
    if (program != nullptr && !program->Ended() && program->NextTickDue() &&
        *program->NextTickDue() <= replay_now && !replay.ScriptEnded()) {
      Fail("a tick due by now was not run", script);
    }
    const uint64_t r = random();
    if (!replay.Playing()) {
      replay.Play();
    } else if (watchings < kMostWatchings && (r >> 40) % 64 == 0) {
      ++watchings;
      switch ((r >> 46) % 4) {
        case 0:
          replay.Seek(nanoseconds(((r >> 8) % 1'000'000) * (replay.At().count() / 900'000 + 1)));
          break;
        case 1:
          replay.SetSpeed(1 << ((r >> 8) % 6));
          break;
        case 2:
          replay.Pause();
          break;
        default:
          replay.Step(static_cast<int>((r >> 8) % 7) - 3);
          break;
      }
    }
    switch (r % 8) {
      case 0:  // woken early, by an event or a timer of the page's
        clock.Set(now + nanoseconds((r >> 8) % (wake - now).count()) + nanoseconds(1));
        break;
      case 1:  // late, by a little
        clock.Set(wake + nanoseconds((r >> 8) % 40'000'000));
        break;
      case 2:  // late, by seconds: a page in the background
        if ((r >> 3) % 16 == 0) {
          clock.Set(wake + milliseconds((r >> 8) % 5000));
          break;
        }
        [[fallthrough]];
      default:
        clock.Set(wake);
        break;
    }
  }
  if (replay.Output() != out.str() || replay.Errors() != err.str() || replay.Status() != status) {
    Fail("the replay printed\n" + replay.Output() + replay.Errors() + "(status " +
             std::to_string(replay.Status()) + ") where the simulator printed\n" + out.str() +
             err.str() + "(status " + std::to_string(status) + ")",
         script);
  }
  return 0;
}
