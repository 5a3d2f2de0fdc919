// F11 in the window: the whole picture fills the screen, and F11 again gives the window back as
// it was, whether a window manager places the window or, on a bare X server, the game does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_session.h"

namespace quadrop::e2e {
namespace {

constexpr int kClientWidth = 800, kClientHeight = 600;

struct Rect {
  int x, y, width, height;
};

// Screen pixels that differ from the window's picture `window` enlarged into `target`: there each
// screen pixel shows the picture's pixel under its centre, and the rest of the screen is black.
// The preview is left out.
int DifferencesFromEnlarged(const Shot& screen, const Shot& window, const Rect& target) {
  int differing = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const uint8_t* shown = screen.At(x, y);
      const bool inside = x >= target.x && x < target.x + target.width && y >= target.y &&
                          y < target.y + target.height;
      if (!inside) {
        if (shown[0] != 0 || shown[1] != 0 || shown[2] != 0) ++differing;
        continue;
      }
      const int cx = (2 * (x - target.x) + 1) * kClientWidth / (2 * target.width);
      const int cy = (2 * (y - target.y) + 1) * kClientHeight / (2 * target.height);
      if (InPreview(cx, cy)) continue;
      const uint8_t* wanted = window.At(cx, cy);
      if (shown[0] != wanted[0] || shown[1] != wanted[1] || shown[2] != wanted[2]) ++differing;
    }
  }
  return differing;
}

int DifferencesFromWindow(const Shot& shot, const Shot& window) {
  int differing = 0;
  for (int y = 0; y < kClientHeight; ++y) {
    for (int x = 0; x < kClientWidth; ++x) {
      if (InPreview(x, y)) continue;
      const uint8_t* p = shot.At(x, y);
      const uint8_t* q = window.At(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
    }
  }
  return differing;
}

// The panel as it stays after the intro, with the credit and the web address that come a few
// frames after the rest.
bool PictureAtRest(const Shot& shot) {
  return PanelShown(shot) && CreditAndLinkShown(shot);
}

// The intro skipped (an arrow held until the panel shows), the window's picture once it has come
// to rest: the well settles a little after the panel shows, and then only the preview moves.
::testing::AssertionResult SkipIntroToRest(GameSession& game, Shot& picture) {
  game.KeyDown("Left");
  ::testing::AssertionResult shown = game.WaitForScreen(PictureAtRest, 15s);
  game.KeyUp("Left");
  if (!shown) return shown;
  Shot earlier;
  ::testing::AssertionResult rest = game.WaitForScreen(
      [&earlier](const Shot& shot) {
        const bool same = !earlier.rgb.empty() && DifferencesFromWindow(shot, earlier) == 0;
        earlier = shot;
        return same;
      },
      10s);
  picture = game.LastShot();
  return rest;
}

::testing::AssertionResult ScreenShowsEnlarged(GameSession& game, const Shot& picture,
                                               int screen_width, int screen_height,
                                               const Rect& target) {
  ::testing::AssertionResult shown = game.WaitForWholeScreen(
      [&](const Shot& screen) {
        return screen.width == screen_width && screen.height == screen_height &&
               DifferencesFromEnlarged(screen, picture, target) == 0;
      },
      10s);
  if (!shown) {
    shown << "; the screen does not show the whole picture enlarged, differing pixels: "
          << DifferencesFromEnlarged(game.LastShot(), picture, target);
  }
  return shown;
}

TEST(FullscreenToggleTest, F11FillsTheScreenWithTheWholePictureAndF11AgainGivesTheWindowBack) {
  struct Case {
    const char* what;
    int screen_width, screen_height;
    Rect picture;  // where the enlarged picture lies on the screen
    std::vector<std::string> window_manager;
  };
  const Case cases[] = {
      {"1024 x 768, no window manager", 1024, 768, {0, 0, 1024, 768}, {}},
      {"1600 x 1200, no window manager: twice", 1600, 1200, {0, 0, 1600, 1200}, {}},
      {"1920 x 1080, no window manager: black at the sides", 1920, 1080, {240, 0, 1440, 1080}, {}},
      {"1280 x 1024 under evilwm: black above and below",
       1280,
       1024,
       {0, 32, 1280, 960},
       {"evilwm", "-fn", "fixed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.server_options = {
        "-screen", "0",
        std::to_string(c.screen_width) + "x" + std::to_string(c.screen_height) + "x24"};
    options.window_manager = c.window_manager;
    GameSession game(options);
    Shot window;
    ASSERT_TRUE(SkipIntroToRest(game, window));
    const GameSession::Place place = game.WindowPlace();

    game.Key("F11");
    EXPECT_TRUE(ScreenShowsEnlarged(game, window, c.screen_width, c.screen_height, c.picture));

    game.Key("F11");
    EXPECT_TRUE(game.WaitForScreen(
        [&](const Shot& shot) { return DifferencesFromWindow(shot, window) == 0; }, 10s))
        << "the window's picture is not whole again";
    EXPECT_TRUE(game.WindowPlace() == place) << "the window is not back where it was";
  }
}

// --fullscreen on a bare X server: the game fills the screen itself from the start; F11 gives a
// window of the client area's size in the middle of the screen, and F11 again fills it again.
TEST(FullscreenToggleTest, StartedFillingTheScreenWithoutAWindowManager) {
  SessionOptions options;
  options.arguments = {"--fullscreen"};
  GameSession game(options);
  const GameSession::Place screen{0, 0, 1024, 768};
  const auto deadline = Clock::now() + 10s;
  while (!(game.WindowPlace() == screen) && Clock::now() < deadline)
    game.Screenshot();
  ASSERT_TRUE(game.WindowPlace() == screen) << "the window does not fill the screen";

  game.Key("F11");
  Shot window;
  ASSERT_TRUE(SkipIntroToRest(game, window));
  EXPECT_TRUE(game.WindowPlace() == (GameSession::Place{112, 84, 800, 600}))
      << "the window is not in the middle of the screen";

  game.Key("F11");
  EXPECT_TRUE(ScreenShowsEnlarged(game, window, 1024, 768, {0, 0, 1024, 768}));
}

}  // namespace
}  // namespace quadrop::e2e
