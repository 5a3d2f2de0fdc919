// The gravity step: spawn, fall, lock.
#include "game/form1.h"
#include "game/piece_shapes.h"
#include "game/saturating.h"

namespace quadrop {
namespace {

constexpr int32_t kSpawnColumn = 5;
constexpr int32_t kSpawnRow = 1;

}  // namespace

void TForm1::Timer1Timer() {
  if (!G.GameRunning || G.Paused) return;
  if (G.PiecePhase == 0) {
    G.PieceType = G.NextType;
    G.PieceRotation = G.NextRotation;
    ChooseNextPiece();
    // The mask holds the new next piece for a moment, to paint the preview.
    BuildPieceMask(G, static_cast<uint8_t>(G.NextType), static_cast<uint8_t>(G.NextRotation));
    for (int i = 1; i <= kMaskSize; ++i) {
      for (int j = 1; j <= kMaskSize; ++j) {
        if (G.PieceMask[i][j] == 1) {
          PaintCell(i, j, G.NextType, true);
        } else {
          PreviewCubes[i][j]->Visible = false;
        }
      }
    }
    BuildPieceMask(G, static_cast<uint8_t>(G.PieceType), static_cast<uint8_t>(G.PieceRotation));
    G.PieceCol = kSpawnColumn;
    G.PieceRow = kSpawnRow;
    G.PiecePhase = 1;
    if (!PieceFits(G, 0)) {
      Timer1.SetEnabled(false);
      StartGameOver();
      return;
    }
  } else if (G.PiecePhase == 1) {
    if (PieceFits(G, kOneRowDown)) {
      G.PieceRow += 1;
    } else {
      G.PiecePhase = 0;
      for (int i = 1; i <= kMaskSize; ++i) {
        for (int j = 1; j <= kMaskSize; ++j) {
          if (G.PieceMask[i][j] != 1) continue;
          const int32_t column = G.PieceCol + i;
          const int32_t row = G.PieceRow + j - 1;
          // The piece fitted where it stands, so its cells lie in the well.
          if (column >= kWellFirstColumn && column <= kWellLastColumn && row >= 1 &&
              row <= kWellRows) {
            G.Board[column][row] = G.PieceType;
          }
        }
      }
      RedrawBoard(false);
      Timer1.SetEnabled(false);
      SaturatingAdd(G.Score, G.PieceRow);
      ShowCounters();
      G.ChainLines = 0;
      CheckLines();
    }
  }
  RedrawBoard(true);
}

}  // namespace quadrop
