#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "game/form1.h"
#include "game/program.h"
#include "render/gl/offscreen_client_area.h"
#include "sim/sim_platform.h"

namespace quadrop::testing {

// One pixel as read back, 0..255 per channel.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb PixelAt(const RgbaImage& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

inline bool IsBlack(const Rgb& c) {
  return c == Rgb{};
}

// Within `tolerance` steps of 255 in every channel.
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual << " is not within " << tolerance << " of " << expected;
}

// A colour of 0..1 floats as the framebuffer stores it.
inline Rgb ToRgb(float r, float g, float b) {
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(r), channel(g), channel(b)};
}

// The offscreen client area shared by the tests of one process (made on first use).
inline OffscreenClientArea& Offscreen() {
  static OffscreenClientArea area(kClientWidth, kClientHeight);
  return area;
}

// A fresh program on a virtual clock, drawn offscreen.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture()
      : platform_(machine_.AsPlatform()), program_(std::make_unique<Program>(platform_)) {}

  TForm1& form() { return program_->Form1; }
  Program& program() { return *program_; }

  void Wait(int64_t ms) {
    AdvanceVirtualTime(*program_, machine_.Clock,
                       machine_.Clock.Now() + std::chrono::milliseconds(ms));
  }
  // Lets the intro run out.
  void EndIntro() { Wait(6070); }
  // The intro's end and START, before the first piece comes in: an empty upright well.
  void StartEmptyWell() {
    EndIntro();
    ASSERT_TRUE(program_->Click(Clickable::Start));
  }

  RgbaImage Draw() { return Offscreen().Draw(form()); }

 private:
  SimMachine machine_;
  Platform platform_;
  std::unique_ptr<Program> program_;
};

}  // namespace quadrop::testing
