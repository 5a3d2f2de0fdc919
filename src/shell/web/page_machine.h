#pragma once

#include <cstdint>
#include <optional>

#include "core/platform.h"

namespace quadrop {

// The machine as the page meets it: whether the page has the keyboard, the browser's own tabs for
// links, and the seed. The keys the game reads come through the session.
class PageMachine final : public WindowState, public UrlOpener, public SeedSource {
 public:
  // `seed` comes from the page's address (?seed=N); without one, the clock's microseconds.
  explicit PageMachine(std::optional<uint32_t> seed) : seed_(seed) {}

  bool IsActive() const override { return active_; }
  // Opens the address in a new tab that cannot reach back to the page.
  void OpenUrl(std::string_view url) override;
  uint32_t ReadSeed() override;
  // The seed the page's address gave, if any.
  std::optional<uint32_t> GivenSeed() const { return seed_; }

  void SetActive(bool active) { active_ = active; }

 private:
  std::optional<uint32_t> seed_;
  bool active_ = false;
};

}  // namespace quadrop
