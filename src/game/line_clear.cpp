// Full rows: the search, the flash, the fade and collapse, and the scoring at the chain's end.
#include <array>

#include "game/form1.h"
#include "game/level_speed.h"
#include "game/saturating.h"

namespace quadrop {
namespace {

// Points for the rows of one chain. A chain normally removes at most four rows; should more
// come together, each row past four adds 700, the step from three rows to four.
int64_t ChainPoints(int32_t rows) {
  constexpr std::array<int64_t, 5> kPoints{0, 100, 300, 800, 1500};
  if (rows <= 0) return 0;
  if (rows <= 4) return kPoints[static_cast<size_t>(rows)];
  return kPoints[4] + 700 * int64_t{rows - 4};
}

constexpr int kFlashTicks = 11;
constexpr int kFadeTicks = 10;
// A flashed cube's alpha: far above 1, so that it draws fully opaque in the empty cell's colour.
constexpr float kFlashAlpha = 1000.0f;
// Each fade step takes this much more alpha off the flashed row, counted from 1.
constexpr double kFadeStep = 0.1;

}  // namespace

void TForm1::CheckLines() {
  for (int r = 1; r <= kWellRows; ++r) {
    bool full = true;
    for (int c = kWellFirstColumn; c <= kWellLastColumn && full; ++c)
      full = G.Board[c][r] != kEmpty;
    if (full) {
      G.ClearStep = 1;
      G.ClearRow = r;
      Timer4.SetEnabled(true);
      return;
    }
  }
  if (!G.GameRunning) return;
  Timer1Timer();
  Timer1.SetEnabled(true);
  if (G.ChainLines > 0) {
    SaturatingAdd(G.Lines, G.ChainLines);
    SaturatingAdd(G.Score, (ChainPoints(G.ChainLines) + G.PieceRow) * int64_t{G.Level});
    while (G.ChainLines > 0) {
      G.ChainLines -= 1;
      G.LinesToLevel -= 1;
      if (G.LinesToLevel == 0) {
        G.LinesToLevel = kLinesPerLevel;
        SaturatingAdd(G.Level, 1);
        ApplyLevelSpeed();
      }
    }
  }
  ShowCounters();
}

void TForm1::Timer4Timer() {
  if (G.ClearStep >= 1 && G.ClearStep <= kWellColumns) {
    Cube& cube = *BoardCubes[G.ClearStep][G.ClearRow];
    cube.Material = EmptyCellTemplate();
    cube.Material.Diffuse.a = kFlashAlpha;
  }
  G.ClearStep += 1;
  if (G.ClearStep > kFlashTicks) {
    G.ClearStep = 1;
    G.ChainLines += 1;
    Timer4.SetEnabled(false);
    Timer5.SetEnabled(true);
  }
}

void TForm1::Timer5Timer() {
  G.ClearStep += 1;
  const auto alpha = static_cast<float>(1.0 - G.ClearStep * kFadeStep);
  for (int c = 1; c <= kWellColumns; ++c)
    BoardCubes[c][G.ClearRow]->Material.Diffuse.a = alpha;
  if (G.ClearStep > kFadeTicks) {
    Timer5.SetEnabled(false);
    for (int r = G.ClearRow - 1; r >= 1; --r) {
      for (int c = kWellFirstColumn; c <= kWellLastColumn; ++c)
        G.Board[c][r + 1] = G.Board[c][r];
    }
    for (int c = kWellFirstColumn; c <= kWellLastColumn; ++c)
      G.Board[c][1] = kEmpty;
    RedrawBoard(false);
    CheckLines();
  }
}

}  // namespace quadrop
