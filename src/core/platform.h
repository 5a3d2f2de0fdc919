#pragma once

#include <cstdint>
#include <string_view>

namespace quadrop {

// Virtual-key codes of the four arrow keys.
inline constexpr int32_t VK_LEFT = 37;
inline constexpr int32_t VK_UP = 38;
inline constexpr int32_t VK_RIGHT = 39;
inline constexpr int32_t VK_DOWN = 40;

// Whether a key is down at this moment, whichever window has the focus.
class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual bool IsKeyDown(int32_t virtual_key) const = 0;
};

// Whether the main window is the active window.
class WindowState {
 public:
  virtual ~WindowState() = default;
  virtual bool IsActive() const = 0;
};

// Opens a web address with the user's browser. Failures are silent.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenUrl(std::string_view url) = 0;
};

// Where the random source's seed comes from: the clock in the game, a number in the simulator.
class SeedSource {
 public:
  virtual ~SeedSource() = default;
  virtual uint32_t ReadSeed() = 0;
};

class Clock;

// Everything the core asks of the machine it runs on.
struct Platform {
  const Clock& clock;
  const KeyState& keys;
  const WindowState& window;
  UrlOpener& url;
  SeedSource& seed;
};

}  // namespace quadrop
