#pragma once

#include <chrono>

#include "script/script_run.h"

namespace quadrop::fuzz {

// The game time a fuzzed script may run: far less than the day a script may ask for, so that one
// input takes a fraction of a second under the sanitizers.
inline constexpr TimePoint kMostFuzzedTime = std::chrono::minutes(1);

// A pace that lets a script's time jump, as the simulator does, up to kMostFuzzedTime.
class CutShort final : public ScriptPace {
 public:
  void Until(Program&, TimePoint at) override {
    if (at > kMostFuzzedTime) {
      cut = true;
      throw ScriptError("past the fuzzer's time");
    }
  }
  bool cut = false;
};

}  // namespace quadrop::fuzz
