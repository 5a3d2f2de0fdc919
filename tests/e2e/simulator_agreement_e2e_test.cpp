// The game window and the simulator draw the same state the same way: the side panel to the
// pixel, the views within a small tolerance (the window draws through GLX, the simulator
// offscreen through EGL).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game_session.h"
#include "scratch_directory.h"
#include "screen_reading.h"
#include "subprocess.h"

namespace quadrop::e2e {
namespace {

struct Difference {
  int panel_pixels = 0;      // differing pixels of the side panel
  int playfield_pixels = 0;  // playfield pixels off by more than a few levels
};

Difference Compare(const Shot& window, const Shot& simulator) {
  Difference d;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (InPreview(x, y)) continue;
      const uint8_t* a = window.At(x, y);
      const uint8_t* b = simulator.At(x, y);
      int most = 0;
      for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(a[c] - b[c]));
      if (x >= 600 && most > 0) ++d.panel_pixels;
      if (x < 600 && most > 6) ++d.playfield_pixels;
    }
  }
  return d;
}

Shot SimulatorShot(const std::string& script, const ScratchDirectory& scratch) {
  const std::string script_file = scratch.Path() + "/state.sim";
  const std::string png = scratch.Path() + "/state.png";
  std::ofstream(script_file) << script << "screenshot state.png\n";
  if (RunTool({QUADROP_SIM, "--output-dir", scratch.Path(), script_file}, {}).status != 0) {
    return {};
  }
  return LoadShot(png);
}

TEST(SimulatorAgreementTest, PlayLayoutLooksTheSameInTheWindowAndTheSimulator) {
  ScratchDirectory scratch;
  const Shot expected = SimulatorShot("wait 6070\n", scratch);
  ASSERT_EQ(expected.width, 800) << "the simulator drew no screenshot";

  GameSession game;
  Difference last;
  const bool agrees = game.WaitForScreen(
      [&](const Shot& shot) {
        if (shot.width != 800 || shot.height != 600) return false;
        last = Compare(shot, expected);
        return last.panel_pixels == 0 && last.playfield_pixels < 600 * 600 / 500;
      },
      20s);
  EXPECT_TRUE(agrees) << last.panel_pixels << " panel pixels differ, " << last.playfield_pixels
                      << " playfield pixels differ by more than 6";
}

}  // namespace
}  // namespace quadrop::e2e
