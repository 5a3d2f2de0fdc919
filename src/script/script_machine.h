#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "core/clock.h"
#include "core/platform.h"

namespace quadrop {

// The machine a script plays, in the simulator (and the tests) and in the game window's replay:
// a virtual clock, keys held by script, a window whose focus the script sets, a browser that only
// records, and a fixed seed.
class ScriptMachine final : public KeyState,
                            public WindowState,
                            public UrlOpener,
                            public SeedSource {
 public:
  explicit ScriptMachine(uint32_t seed = 1) : seed_(seed) {}

  bool IsKeyDown(int32_t virtual_key) const override { return down_.contains(virtual_key); }
  bool IsActive() const override { return active_; }
  void OpenUrl(std::string_view url) override { opened_url_ = std::string(url); }
  uint32_t ReadSeed() override { return seed_; }

  void Press(int32_t key) { down_.insert(key); }
  void Release(int32_t key) { down_.erase(key); }
  void SetActive(bool active) { active_ = active; }
  void SetSeed(uint32_t seed) { seed_ = seed; }
  const std::string& OpenedUrl() const { return opened_url_; }

  VirtualClock Clock;
  Platform AsPlatform() { return Platform{Clock, *this, *this, *this, *this}; }

 private:
  uint32_t seed_;
  std::set<int32_t> down_;
  bool active_ = true;
  std::string opened_url_;
};

}  // namespace quadrop
