#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace quadrop {

// Piece types 1 to 7: I, O, T, J, L, S, Z.
inline constexpr int kPieceTypes = 7;

// How many rotations a type has (1, 2 or 4); 0 for a number that is no type.
int RotationCount(int32_t type);

// Clears PieceMask and sets the four cells of the type's rotation. A combination that is not in
// the tables leaves the mask empty; the O ignores the rotation.
void BuildPieceMask(GameState& game, uint8_t type, uint8_t rotation);

// Fit-test modes: a column offset (-1, 0, +1), or kOneRowDown.
inline constexpr int32_t kOneRowDown = 2;

// Whether every occupied mask cell, placed at (PieceCol, PieceRow) and moved as `mode` says,
// lands on a cell holding 0 or less. Cells outside the board count as blocked.
bool PieceFits(const GameState& game, int32_t mode);

}  // namespace quadrop
