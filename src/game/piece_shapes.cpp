/*
 * Turns a piece type and rotation into the 4 x 4 occupancy mask in the game state, and tests that
 * mask against the board. BuildPieceMask has to run first, because PieceFits knows nothing of
 * types or rotations: it reads just PieceMask, PieceCol, PieceRow and Board. A caller trying a
 * turn therefore rebuilds the mask, tests it, and rebuilds the old one if the turn is blocked.
 */
#include "game/piece_shapes.h"

#include <array>
#include <string_view>

namespace quadrop {
namespace {

// Each mask as four rows j = 1..4 from top to bottom, each four columns i = 1..4; X occupied.
using MaskPicture = std::array<std::string_view, 4>;

struct PieceShape {
  int rotations;
  // Slots past `rotations` hold empty string views, so a rotation must be checked against the
  // count before its picture is indexed.
  std::array<MaskPicture, 4> masks;
};

// clang-format off
constexpr std::array<PieceShape, kPieceTypes> kShapes{{
    // 1: I (upright, flat)
    {2, {{{".X..", ".X..", ".X..", ".X.."},
          {"....", "XXXX", "....", "...."}}}},
    // 2: O
    {1, {{{".XX.", ".XX.", "....", "...."}}}},
    // 3: T, quarter turns clockwise
    {4, {{{".X..", "XXX.", "....", "...."},
          {".X..", ".XX.", ".X..", "...."},
          {"....", "XXX.", ".X..", "...."},
          {".X..", "XX..", ".X..", "...."}}}},
    // 4: J
    {4, {{{"X...", "XXX.", "....", "...."},
          {".XX.", ".X..", ".X..", "...."},
          {"....", "XXX.", "..X.", "...."},
          {".X..", ".X..", "XX..", "...."}}}},
    // 5: L
    {4, {{{"..X.", "XXX.", "....", "...."},
          {".X..", ".X..", ".XX.", "...."},
          {"....", "XXX.", "X...", "...."},
          {"XX..", ".X..", ".X..", "...."}}}},
    // 6: S (flat, upright)
    {2, {{{".XX.", "XX..", "....", "...."},
          {"X...", "XX..", ".X..", "...."}}}},
    // 7: Z (flat, upright)
    {2, {{{"XX..", ".XX.", "....", "...."},
          {".X..", "XX..", "X...", "...."}}}},
}};
// clang-format on

}  // namespace

int RotationCount(int32_t type) {
  if (type < 1 || type > kPieceTypes) return 0;
  return kShapes[static_cast<size_t>(type - 1)].rotations;
}

void BuildPieceMask(GameState& game, uint8_t type, uint8_t rotation) {
  for (auto& column : game.PieceMask)
    column.fill(0);
  if (type < 1 || type > kPieceTypes) return;
  const PieceShape& shape = kShapes[type - 1];
  if (shape.rotations == 1) rotation = 1;
  if (rotation < 1 || rotation > shape.rotations) return;
  const MaskPicture& picture = shape.masks[rotation - 1];
  for (int j = 1; j <= kMaskSize; ++j) {
    for (int i = 1; i <= kMaskSize; ++i) {
      if (picture[static_cast<size_t>(j - 1)][static_cast<size_t>(i - 1)] == 'X') {
        game.PieceMask[static_cast<size_t>(i)][static_cast<size_t>(j)] = 1;
      }
    }
  }
}

bool PieceFits(const GameState& game, int32_t mode) {
  // kOneRowDown is 2, so it is sorted out here before the mode can be taken for a shift of two
  // columns.
  const int32_t column_offset = mode == kOneRowDown ? 0 : mode;
  const int32_t row_offset = mode == kOneRowDown ? 1 : 0;
  for (int i = 1; i <= kMaskSize; ++i) {
    for (int j = 1; j <= kMaskSize; ++j) {
      if (game.PieceMask[static_cast<size_t>(i)][static_cast<size_t>(j)] == 0) continue;
      // Widened so that no offset can overflow.
      const int64_t column = int64_t{game.PieceCol} + i + column_offset;
      // Mask row 1 lies on PieceRow itself, but mask column 1 lies one right of PieceCol: with the
      // piece at (5, 1), mask cell (2, 1) tests board cell (7, 1).
      const int64_t row = int64_t{game.PieceRow} + j - 1 + row_offset;
      // This range check must stay ahead of the board lookup, which it keeps within bounds.
      if (column < 1 || column > kBoardColumns || row < 1 || row > kBoardRows) return false;
      if (game.Board[static_cast<size_t>(column)][static_cast<size_t>(row)] > 0) return false;
    }
  }
  return true;
}

}  // namespace quadrop
