#pragma once

namespace quadrop::testing {

// Where a player clicks the side panel's controls in the 800 x 600 client area: the buttons'
// middles, a point well inside the web address. tests/shell/panel_points_test.cpp holds them
// against the controls the game lays out; tests/web/game_page.js has the same three.
struct ClientPoint {
  int x;
  int y;
};
inline constexpr ClientPoint kStartButton{668, 568};
inline constexpr ClientPoint kPauseButton{756, 568};
inline constexpr ClientPoint kWebAddress{701, 517};

}  // namespace quadrop::testing
