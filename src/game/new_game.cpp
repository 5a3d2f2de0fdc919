// START, the choice of the next piece and the gravity speed of a level.
#include <array>

#include "game/form1.h"
#include "game/level_speed.h"
#include "game/piece_shapes.h"

namespace quadrop {
namespace {

// Gravity interval in ms for levels 1 to 10; every level above 10 keeps the last value.
constexpr std::array<uint32_t, 10> kGravityInterval{1000, 850, 700, 575, 475,
                                                    400,  325, 250, 200, 150};

void ResetPivot(SceneObject& pivot) {
  pivot.SetPitchAngle(0);
  pivot.SetTurnAngle(0);
  pivot.SetRollAngle(0);
  pivot.SetDirectionCoordinate(0, 0);
  pivot.SetDirectionCoordinate(1, 0);
  pivot.SetDirectionCoordinate(2, 1);
  pivot.SetUpCoordinate(0, 0);
  pivot.SetUpCoordinate(1, 1);
  pivot.SetUpCoordinate(2, 0);
}

}  // namespace

uint32_t GravityInterval(int32_t level) {
  if (level < 1) level = 1;
  if (level > static_cast<int32_t>(kGravityInterval.size())) return kGravityInterval.back();
  return kGravityInterval[static_cast<size_t>(level - 1)];
}

void TForm1::Button1Click() {
  ResetPivot(GLDummyCube2);
  ResetPivot(GLDummyCube1);
  G.PauseCount = 0;
  G.Paused = false;
  G.FocusPaused = false;
  G.WobbleTicks = 0;
  GLHUDSprite1.Visible = false;
  GLHUDSprite2.Visible = false;
  G.Score = 0;
  G.Level = 1;
  G.Lines = 0;
  G.LinesToLevel = kLinesPerLevel;
  G.ChainLines = 0;
  ShowCounters();
  ApplyLevelSpeed();
  AdjustBoardDepth();
  AdjustBoardDepth();
  G.GameRunning = true;
  ChooseNextPiece();
  for (int c = 1; c <= kWellColumns; ++c) {
    for (int r = 1; r <= kWellRows; ++r)
      BoardCubes[c][r]->Visible = false;
  }
  for (int c = 1; c <= kBoardColumns; ++c) {
    for (int r = 1; r <= kBoardRows; ++r) {
      G.Board[c][r] = (c == 1 || c == kBoardColumns || r == kBoardRows) ? kWall : kEmpty;
    }
  }
  G.PiecePhase = 0;
  // A line-clear chain or a game-over fill of the old game must not run on into the new one.
  Timer4.SetEnabled(false);
  Timer5.SetEnabled(false);
  Timer9.SetEnabled(false);
  G.ClearStep = 1;
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  Timer6.SetEnabled(false);
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(true);
  Timer6.SetEnabled(true);
}

void TForm1::ChooseNextPiece() {
  G.NextType = 1 + random_.Random(kPieceTypes);
  const int rotations = RotationCount(G.NextType);
  G.NextRotation = rotations == 1 ? 1 : 1 + random_.Random(rotations);
}

void TForm1::ApplyLevelSpeed() {
  Timer1.SetInterval(GravityInterval(G.Level));
}

}  // namespace quadrop
