#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_points.h"

namespace quadrop::e2e {

// A screenshot of the game window's client area.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows from the top

  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Whether a client-area pixel lies in the next piece's preview, which spins with every tick and
// is therefore left out of comparisons of whole pictures.
inline bool InPreview(int x, int y) {
  using testing::kPreview;
  return x >= kPreview.left && x < kPreview.right && y >= kPreview.top && y < kPreview.bottom;
}

// Reads a PNG file; an empty shot when it cannot.
Shot LoadShot(const std::string& png_file);

// What the window shows, read from its pixels the way a player would see it.
bool PanelShown(const Shot& shot);
// A counter's text in its navy box at (left, top): '-', '0' or '1'; '?' for anything else.
char CounterReading(const Shot& shot, int left, int top);
// The top row of the yellow falling piece in the playfield, if one shows.
std::optional<int> YellowPieceTop(const Shot& shot);
bool PauseBannerShown(const Shot& shot);
// The banner over a well filled with grey cubes (or a preview turned grey) at the end of a game.
bool GameOverShown(const Shot& shot);
// The credit in white and the web address in blue: the panel's texts drawn in some font.
bool CreditAndLinkShown(const Shot& shot);
bool QuestionBoxShown(const Shot& shot);
// Mean brightness of the playfield view, 0 to 255.
double PlayfieldBrightness(const Shot& shot);
// Bright pixels in the middle of the window while the panel is hidden: a splash of the intro.
bool IntroSplashShown(const Shot& shot);

}  // namespace quadrop::e2e
