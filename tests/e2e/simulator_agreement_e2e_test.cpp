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

// A replay watched in the window shows, at each moment it is taken to, what the simulator shows
// there; its title says where it is; and what the script prints is printed once however it was
// watched.
TEST(SimulatorAgreementTest, AReplaySoughtInTheWindowShowsWhatTheSimulatorShowsThere) {
  ScratchDirectory scratch;
  const std::string game =
      "seed 5\nwait 6070\nclick start\nwait 1200\npress left\nwait 300\nrelease left\n"
      "wait 2800\n";
  const std::string file = scratch.Path() + "/game.sim";
  std::ofstream(file) << game << "print PieceRow PieceCol\n";
  const Shot at_7500 =
      SimulatorShot("seed 5\nwait 6070\nclick start\nwait 1200\npress left\nwait 230\n", scratch);
  const Shot at_end = SimulatorShot(game, scratch);
  ASSERT_EQ(at_end.width, 800) << "the simulator drew no screenshot";
  const ToolResult simulated = RunTool({QUADROP_SIM, file}, {});
  ASSERT_EQ(simulated.status, 0) << simulated.errors;

  SessionOptions options;
  options.arguments = {"--replay", file, "--at", "7500"};
  GameSession replay(options);
  const auto shows = [&](const Shot& expected, const std::string& title) {
    Difference last;
    const bool agrees = replay.WaitForScreen(
        [&](const Shot& shot) {
          last = Compare(shot, expected);
          return last.panel_pixels == 0 && last.playfield_pixels < 600 * 600 / 500 &&
                 replay.WindowTitle().find(title) != std::string::npos;
        },
        20s);
    EXPECT_TRUE(agrees) << last.panel_pixels << " panel pixels differ, " << last.playfield_pixels
                        << " playfield pixels differ by more than 6; the title is "
                        << replay.WindowTitle() << ", not ..." << title << "...";
  };
  shows(at_7500, "(nagranie 0:07 / 0:10, pauza)");
  replay.Key("Right");  // 5 s on: past the end, so at the end
  shows(at_end, "(nagranie 0:10 / 0:10, pauza)");
  replay.Key("Home");
  replay.Key("bracketright");
  replay.Key("space");
  EXPECT_TRUE(replay.WaitForScreen(
      [&](const Shot&) { return replay.WindowTitle().find(", 2") != std::string::npos; }, 10s))
      << replay.WindowTitle();
  replay.PressCloseButton();
  EXPECT_EQ(replay.WaitForExit(10s), 0) << replay.ErrorOutput();
  EXPECT_EQ(replay.StandardOutput(), simulated.output) << "printed at the end, once";
}

}  // namespace
}  // namespace quadrop::e2e
