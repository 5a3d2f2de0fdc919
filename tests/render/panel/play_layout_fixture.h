#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "core/rgba_image.h"
#include "game/program.h"
#include "sim/sim_platform.h"

namespace quadrop::testing {

inline constexpr int64_t kRevealMs = 5750;    // frame 575: the side panel shows
inline constexpr int64_t kIntroEndMs = 6070;  // frame 607: the intro is over

// A program on a virtual clock, with the machine in the test's hands.
class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() : platform_(machine_.AsPlatform()), program_(platform_) {}

  void WaitUntil(int64_t ms) {
    AdvanceVirtualTime(program_, machine_.Clock, std::chrono::milliseconds(ms));
  }

  TForm1& form() { return program_.Form1; }

  SimMachine machine_;
  Platform platform_;
  Program program_;
};

// The same, after the intro: the side panel is shown.
class PlayLayoutFixture : public ProgramFixture {
 protected:
  PlayLayoutFixture() { WaitUntil(kIntroEndMs); }
};

inline uint32_t RgbAt(const RgbaImage& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

inline uint8_t AlphaAt(const RgbaImage& image, int x, int y) {
  return image.At(x, y)[3];
}

}  // namespace quadrop::testing
