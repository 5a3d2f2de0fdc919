/*
 * Tests BuildPieceMask, which writes the 4 by 4 mask of a type and rotation, and PieceFits, which
 * lays that mask over the board. Mask cell (i, j) falls on board column PieceCol + i and row
 * PieceRow + j - 1, with i and j counted from 1. PieceFits reads the mask stored in the GameState,
 * so the mask has to be built first, as Board() does.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/piece_shapes.h"

namespace quadrop {
namespace {

using Cells = std::set<std::pair<int, int>>;  // occupied (i, j)

// Type and rotation count from 1. Types 1, 6 and 7 have two rotations in the table; the O, type 2,
// stands under 1 and 3 with the same square.
struct MaskCase {
  int type;
  int rotation;
  Cells cells;
};

// The occupied cells of every mask, as (column offset, row offset) pairs.
const std::vector<MaskCase> kMasks = {
    {1, 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}}, {1, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {2, 1, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}}, {2, 3, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},
    {3, 1, {{2, 1}, {1, 2}, {2, 2}, {3, 2}}}, {3, 2, {{2, 1}, {2, 2}, {3, 2}, {2, 3}}},
    {3, 3, {{1, 2}, {2, 2}, {3, 2}, {2, 3}}}, {3, 4, {{2, 1}, {1, 2}, {2, 2}, {2, 3}}},
    {4, 1, {{1, 1}, {1, 2}, {2, 2}, {3, 2}}}, {4, 2, {{2, 1}, {3, 1}, {2, 2}, {2, 3}}},
    {4, 3, {{1, 2}, {2, 2}, {3, 2}, {3, 3}}}, {4, 4, {{2, 1}, {2, 2}, {1, 3}, {2, 3}}},
    {5, 1, {{3, 1}, {1, 2}, {2, 2}, {3, 2}}}, {5, 2, {{2, 1}, {2, 2}, {2, 3}, {3, 3}}},
    {5, 3, {{1, 2}, {2, 2}, {3, 2}, {1, 3}}}, {5, 4, {{1, 1}, {2, 1}, {2, 2}, {2, 3}}},
    {6, 1, {{2, 1}, {3, 1}, {1, 2}, {2, 2}}}, {6, 2, {{1, 1}, {1, 2}, {2, 2}, {2, 3}}},
    {7, 1, {{1, 1}, {2, 1}, {2, 2}, {3, 2}}}, {7, 2, {{2, 1}, {1, 2}, {2, 2}, {1, 3}}},
};

// Returns a set, so the order of the cells in a table entry does not matter.
Cells Occupied(const GameState& game) {
  Cells cells;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      if (game.PieceMask[i][j] != 0) {
        EXPECT_EQ(game.PieceMask[i][j], 1);
        cells.insert({i, j});
      }
    }
  }
  return cells;
}

TEST(PieceMaskTest, EveryTypeAndRotation) {
  GameState game;
  // One GameState serves all cases. No shape covers cell (4, 4), so a mask that is not cleared
  // first shows up as an extra cell.
  for (const MaskCase& c : kMasks) {
    game.PieceMask[4][4] = 1;  // left over from an earlier piece: must be cleared
    BuildPieceMask(game, static_cast<uint8_t>(c.type), static_cast<uint8_t>(c.rotation));
    EXPECT_EQ(Occupied(game), c.cells) << "type " << c.type << " rotation " << c.rotation;
  }
}

TEST(PieceMaskTest, CombinationsOutsideTheTablesLeaveTheMaskEmpty) {
  const std::pair<int, int> cases[] = {{0, 1}, {8, 1}, {1, 3}, {6, 4}, {7, 3}, {3, 0}, {3, 5}};
  for (const auto& [type, rotation] : cases) {
    GameState game;
    // A valid T goes in first, so an empty result proves that the second call wiped the old mask
    // and did not just leave it alone.
    BuildPieceMask(game, 3, 1);
    BuildPieceMask(game, static_cast<uint8_t>(type), static_cast<uint8_t>(rotation));
    EXPECT_TRUE(Occupied(game).empty()) << type << "/" << rotation;
  }
}

// A walled, empty board with a piece at (col, row).
GameState Board(int type, int rotation, int col, int row) {
  GameState game;
  for (int c = 1; c <= kBoardColumns; ++c) {
    for (int r = 1; r <= kBoardRows; ++r) {
      game.Board[c][r] = (c == 1 || c == kBoardColumns || r == kBoardRows) ? kWall : kEmpty;
    }
  }
  BuildPieceMask(game, static_cast<uint8_t>(type), static_cast<uint8_t>(rotation));
  game.PieceCol = col;
  game.PieceRow = row;
  return game;
}

struct FitCase {
  const char* what;
  // mode is 0 to test the piece where it stands, -1 or +1 for one column to the left or right, or
  // kOneRowDown.
  int type, rotation, col, row, mode;
  bool fits;
};

TEST(PieceFitsTest, Modes) {
  const FitCase cases[] = {
      {"spawn place on an empty board", 3, 1, 5, 1, 0, true},
      {"upright I against the left wall", 1, 1, 0, 5, 0, true},
      {"upright I cannot go further left", 1, 1, 0, 5, -1, false},
      {"upright I in column 11 cannot go right", 1, 1, 9, 5, +1, false},
      {"upright I in column 10 can go right", 1, 1, 8, 5, +1, true},
      {"upright I on the floor", 1, 1, 4, 15, 0, true},
      {"upright I on the floor cannot fall", 1, 1, 4, 15, kOneRowDown, false},
      {"upright I one above the floor can fall", 1, 1, 4, 14, kOneRowDown, true},
      {"flat I on the floor rests at row 17", 1, 2, 4, 17, kOneRowDown, false},
      {"O on the floor rests at row 17", 2, 1, 4, 17, kOneRowDown, false},
      {"flat I turned upright on the floor reaches row 20", 1, 1, 4, 17, 0, false},
      {"upright I in column 11 turned flat reaches column 13", 1, 2, 9, 5, 0, false},
  };
  for (const FitCase& c : cases) {
    const GameState game = Board(c.type, c.rotation, c.col, c.row);
    EXPECT_EQ(PieceFits(game, c.mode), c.fits) << c.what;
  }
}

TEST(PieceFitsTest, BlockedByAnyCodeAboveZeroOnlyUnderOccupiedCells) {
  GameState game = Board(2, 1, 5, 10);  // O covers board columns 7-8, rows 10-11
  game.Board[6][11] = 7;                // beside it: no effect
  game.Board[9][10] = 1;
  EXPECT_TRUE(PieceFits(game, 0));
  // Shifted left, the O covers columns 6-7 and meets the 7 at (6, 11); shifted right, it covers
  // columns 8-9 and meets the 1 at (9, 10).
  EXPECT_FALSE(PieceFits(game, -1));
  EXPECT_FALSE(PieceFits(game, +1));
  game.Board[7][12] = 5;
  EXPECT_FALSE(PieceFits(game, kOneRowDown));
  game.Board[7][12] = -3;  // never written by the game, but counts as free
  EXPECT_TRUE(PieceFits(game, kOneRowDown));
}

TEST(PieceFitsTest, FarOutsideTheBoardIsBlockedNotUndefined) {
  GameState game = Board(1, 2, 0, 0);
  const int32_t extremes[] = {INT32_MIN, -100, 100, INT32_MAX};
  for (int32_t col : extremes) {
    game.PieceCol = col;
    EXPECT_FALSE(PieceFits(game, 0)) << col;
  }
}

}  // namespace
}  // namespace quadrop
