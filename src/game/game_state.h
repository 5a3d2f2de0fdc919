#pragma once

#include <array>
#include <cstdint>

namespace quadrop {

// Board geometry: columns 1 and 12 are walls, row 19 the floor; the well is columns 2 to 11 and
// rows 1 to 18. Arrays are indexed from 1, [column][row]; index 0 is unused.
inline constexpr int kBoardColumns = 12;
inline constexpr int kBoardRows = 19;
inline constexpr int kWellColumns = 10;
inline constexpr int kWellRows = 18;
// The well's first and last columns of the board.
inline constexpr int kWellFirstColumn = 2;
inline constexpr int kWellLastColumn = kWellFirstColumn + kWellColumns - 1;
// A piece's mask, and the preview's grid, are this many cells square.
inline constexpr int kMaskSize = 4;

// Cell codes.
inline constexpr int32_t kEmpty = 0;
inline constexpr int32_t kWall = 9;

using CellCode = int32_t;
using BoardCells = std::array<std::array<CellCode, kBoardRows + 1>, kBoardColumns + 1>;
using PieceMaskCells = std::array<std::array<uint8_t, kMaskSize + 1>, kMaskSize + 1>;  // [i][j]

// The program-wide game variables. Every one starts at zero or false.
struct GameState {
  bool GameRunning = false;
  bool Paused = false;
  bool FocusPaused = false;
  BoardCells Board{};
  PieceMaskCells PieceMask{};
  int32_t PieceType = 0;
  int32_t PieceRotation = 0;
  int32_t NextType = 0;
  int32_t NextRotation = 0;
  int32_t PieceCol = 0;
  int32_t PieceRow = 0;
  int32_t PiecePhase = 0;
  int32_t Level = 0;
  int32_t Score = 0;
  int32_t Lines = 0;
  int32_t LinesToLevel = 0;
  int32_t ChainLines = 0;
  int32_t ClearStep = 0;
  int32_t ClearRow = 0;
  int32_t LastKey = 0;
  int32_t PauseCount = 0;
  int32_t WobbleTicks = 0;
  int32_t WobbleAxis = 0;
  int32_t WobbleTarget = 0;
  int32_t FillRow = 0;
  int32_t SequenceFrame = 0;
};

}  // namespace quadrop
