// The window opened larger: the picture enlarged with sharp pixels, clicks still on target.
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_points.h"
#include "game_session.h"

namespace quadrop::e2e {
namespace {

using testing::kCounterLeft;
using testing::kLevelTop;

// Every `factor`-th pixel of an enlarged shot: the client area at its own size.
Shot Reduced(const Shot& shot, int factor) {
  Shot reduced;
  reduced.width = shot.width / factor;
  reduced.height = shot.height / factor;
  for (int y = 0; y < reduced.height; ++y) {
    for (int x = 0; x < reduced.width; ++x) {
      const uint8_t* p = shot.At(x * factor, y * factor);
      reduced.rgb.insert(reduced.rgb.end(), p, p + 3);
    }
  }
  return reduced;
}

// Whether each pixel of the shot is a `factor` x `factor` block of one colour.
int UnevenBlocks(const Shot& shot, int factor) {
  int uneven = 0;
  for (int y = 0; y + factor <= shot.height; y += factor) {
    for (int x = 0; x + factor <= shot.width; x += factor) {
      if (InPreview(x / factor, y / factor)) continue;
      const uint8_t* corner = shot.At(x, y);
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t* p = shot.At(x + dx, y + dy);
          if (p[0] != corner[0] || p[1] != corner[1] || p[2] != corner[2]) ++uneven;
        }
      }
    }
  }
  return uneven;
}

// The panel as it stays after the intro: shown, with the credit and the web address, which come
// in a few frames after the rest. Comparing a shot taken in between with one taken after is
// what made the panels differ now and then.
bool PanelComplete(const Shot& shot) {
  return PanelShown(shot) && CreditAndLinkShown(shot);
}

int PanelDifference(const Shot& a, const Shot& b) {
  int differing = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 600; x < 800; ++x) {
      if (InPreview(x, y)) continue;
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
    }
  }
  return differing;
}

// Screenshots of the whole window until `seen` holds for one, reduced to the client area's size.
bool WaitForScaledScreen(GameSession& game, int factor,
                         const std::function<bool(const Shot&)>& seen, Shot& shot,
                         Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const Shot whole = game.Screenshot();
    if (whole.width == 800 * factor && whole.height == 600 * factor) {
      shot = Reduced(whole, factor);
      if (seen(shot) && UnevenBlocks(whole, factor) == 0) return true;
    }
    if (Clock::now() > deadline) return false;
  }
}

// In a window twice the client's size: the intro skipped shows the panel in blocks of 2 x 2, and
// a click on START's doubled place starts a game. Gives the panel as shown, at its own size.
Shot SkipIntroAndClickStartAtTwice(GameSession& game) {
  game.KeyDown("Left");
  Shot reduced;
  EXPECT_TRUE(WaitForScaledScreen(game, 2, PanelComplete, reduced, 15s))
      << "no 1600 x 1200 picture of 2 x 2 blocks showing the panel";
  game.KeyUp("Left");
  const Shot panel = reduced;
  game.Click(testing::kStartButton, 2);
  EXPECT_TRUE(WaitForScaledScreen(
      game, 2, [](const Shot& s) { return CounterReading(s, kCounterLeft, kLevelTop) == '1'; },
      reduced, 10s))
      << "START was not clicked";
  return panel;
}

TEST(WindowScaleTest, ScaleTwoDoublesEveryPixelAndClicksLandOnStart) {
  Shot plain;
  {
    GameSession game;
    game.KeyDown("Left");
    ASSERT_TRUE(game.WaitForScreen(PanelComplete, 15s));
    game.KeyUp("Left");
    plain = game.LastShot();
  }
  SessionOptions options;
  options.arguments = {"--scale", "2"};
  options.server_options = {"-screen", "0", "1920x1440x24"};
  GameSession game(options);
  EXPECT_EQ(game.WindowSize(), std::make_pair(1600, 1200));
  const Shot panel = SkipIntroAndClickStartAtTwice(game);
  EXPECT_EQ(PanelDifference(panel, plain), 0) << "the panel differs from the plain window's";
}

TEST(WindowScaleTest, FullscreenFillsTheScreenAndClicksLandOnStart) {
  SessionOptions options;
  options.arguments = {"--fullscreen"};
  options.server_options = {"-screen", "0", "1600x1200x24"};
  options.watch_window_requests = true;
  GameSession game(options);
  // The virtual display has no window manager: the test grants the request as one would.
  ASSERT_TRUE(game.GrantFullscreen()) << "the window did not ask to fill the screen";
  const auto deadline = Clock::now() + 10s;
  while (game.WindowSize() != std::make_pair(1600, 1200) && Clock::now() < deadline) {
    game.Screenshot();
  }
  ASSERT_EQ(game.WindowSize(), std::make_pair(1600, 1200)) << "the window does not fill the screen";
  SkipIntroAndClickStartAtTwice(game);
}

// A scale too large for the screen is lowered to one that fits, and the game says so in one line;
// a desktop that declares a scale of 2 gets a window twice as large where it fits.
TEST(WindowScaleTest, TheWindowFitsTheScreen) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    const char* screen;
    std::pair<int, int> size;
    bool noted;
  };
  const Case cases[] = {
      {"--scale 3 on 1920 x 1080", {"--scale", "3"}, {}, "1920x1080x24", {800, 600}, true},
      {"--scale 3 on 2560 x 1440", {"--scale", "3"}, {}, "2560x1440x24", {1600, 1200}, true},
      {"GDK_SCALE=2 on 1920 x 1440", {}, {{"GDK_SCALE", "2"}}, "1920x1440x24", {1600, 1200}, false},
      {"GDK_SCALE=2 on 1280 x 1024", {}, {{"GDK_SCALE", "2"}}, "1280x1024x24", {800, 600}, true},
      {"--scale 1 over GDK_SCALE=2",
       {"--scale", "1"},
       {{"GDK_SCALE", "2"}},
       "1920x1440x24",
       {800, 600},
       false},
  };
  for (const Case& c : cases) {
    SessionOptions options;
    options.arguments = c.arguments;
    options.environment = c.environment;
    options.server_options = {"-screen", "0", c.screen};
    GameSession game(options);
    EXPECT_EQ(game.WindowSize(), c.size) << c.what;
    game.SendSignal(SIGTERM);
    game.WaitForExit(10s);
    const std::string err = game.ErrorOutput();
    const size_t line = err.find("quadrop: ");
    EXPECT_EQ(
        line != std::string::npos && err.find("larger than the screen", line) != std::string::npos,
        c.noted)
        << c.what << ": " << err;
  }
}

}  // namespace
}  // namespace quadrop::e2e
