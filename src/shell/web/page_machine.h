#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/platform.h"

namespace quadrop {

// The machine as the page meets it: the arrow keys held down (from the page's keydown and keyup),
// whether the page has the keyboard, the browser's own tabs for links, and the seed.
class PageMachine final : public KeyState, public WindowState, public UrlOpener, public SeedSource {
 public:
  // `seed` comes from the page's address (?seed=N); without one, the clock's microseconds.
  explicit PageMachine(std::optional<uint32_t> seed) : seed_(seed) {}

  bool IsKeyDown(int32_t virtual_key) const override;
  bool IsActive() const override { return active_; }
  // Opens the address in a new tab that cannot reach back to the page.
  void OpenUrl(std::string_view url) override;
  uint32_t ReadSeed() override;
  // The seed the page's address gave, if any.
  std::optional<uint32_t> GivenSeed() const { return seed_; }

  void SetKeyDown(int32_t virtual_key, bool down);
  void SetActive(bool active);

 private:
  std::optional<uint32_t> seed_;
  bool active_ = false;
  std::array<bool, 4> arrows_{};  // VK_LEFT .. VK_DOWN
};

}  // namespace quadrop
