// Painting the game state into the block cubes, and the preview's spin.
#include <array>

#include "game/form1.h"

namespace quadrop {
namespace {

struct BlockColor {
  int32_t code;
  float red, green, blue;
};

// A component above 0 replaces the solid template's value in Emission and Diffuse.
constexpr std::array<BlockColor, 8> kBlockColors{{
    {1, 1.0f, 0.0f, 0.0f},    // I: red
    {2, 0.0f, 0.52f, 0.52f},  // O: cyan
    {3, 0.52f, 0.0f, 0.52f},  // T: magenta
    {4, 0.0f, 0.6f, 0.0f},    // J: green
    {5, 0.0f, 0.0f, 0.65f},   // L: blue
    {6, 0.0f, 0.0f, 0.65f},   // S: blue
    {7, 0.0f, 0.6f, 0.0f},    // Z: green
    {-1, 1.0f, 1.0f, 0.0f},   // the falling piece: yellow
}};

const BlockColor* FindColor(int32_t code) {
  for (const BlockColor& color : kBlockColors) {
    if (color.code == code) return &color;
  }
  return nullptr;
}

constexpr float kPreviewTurnPerTick = 2.0f;

}  // namespace

void TForm1::PaintCell(int32_t column, int32_t row, int32_t code, bool preview) {
  Cube& cube = preview ? *PreviewCubes.at(column).at(row) : *BoardCubes.at(column).at(row);
  cube.Material = BlockTemplate();
  if (const BlockColor* color = FindColor(code)) {
    const std::array<float, 3> rgb{color->red, color->green, color->blue};
    for (int k = 0; k < 3; ++k) {
      if (rgb[k] > 0) cube.Material.Emission[k] = rgb[k];
    }
    for (int k = 0; k < 3; ++k) {
      if (rgb[k] > 0) cube.Material.Diffuse[k] = rgb[k];
    }
  }
  cube.Visible = true;
}

void TForm1::RedrawBoard(bool with_piece) {
  for (int c = 1; c <= kWellColumns; ++c) {
    for (int r = 1; r <= kWellRows; ++r) {
      const CellCode v = G.Board[c + 1][r];
      if (v != kEmpty) {
        PaintCell(c, r, v, false);
      } else {
        BoardCubes[c][r]->Visible = false;
      }
    }
  }
  if (!with_piece) return;
  for (int i = 1; i <= kMaskSize; ++i) {
    for (int j = 1; j <= kMaskSize; ++j) {
      if (G.PieceMask[i][j] == 0) continue;
      const int32_t column = G.PieceCol + i - 1;
      const int32_t row = G.PieceRow + j - 1;
      // A piece always lies in the well; the guard keeps a stray position from leaving the grid.
      if (column >= 1 && column <= kWellColumns && row >= 1 && row <= kWellRows) {
        PaintCell(column, row, -1, false);
      }
    }
  }
}

void TForm1::Timer8Timer() {
  GLDummyCube3.Turn(kPreviewTurnPerTick);
}

}  // namespace quadrop
