// The 10 ms key poll, its 100 ms repeat gate and the piece commands.
#include <array>

#include "game/form1.h"
#include "game/piece_shapes.h"

namespace quadrop {
namespace {

// The frame the intro skip jumps to: the next tick reveals the side panel.
constexpr int32_t kIntroSkipFrame = 574;

}  // namespace

int32_t TForm1::PolledKey() const {
  if (G.Paused) return 0;
  // Tested in this order, the last key found down wins: Down, then Up, Right, Left.
  int32_t code = 0;
  for (int32_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
    if (platform_.keys.IsKeyDown(key)) code = key;
  }
  return code;
}

void TForm1::Timer2Timer() {
  FocusCheck();
  const int32_t code = PolledKey();
  if (code == G.LastKey && Timer3.Enabled()) return;
  HandleKey(code);
  G.LastKey = code;
  Timer3.SetEnabled(false);
  Timer3.SetEnabled(true);
}

void TForm1::Timer3Timer() {
  Timer3.SetEnabled(false);
}

void TForm1::HandleKey(int32_t code) {
  if (!Timer1.Enabled()) {
    if (Timer10.Enabled() && code > 0 && G.SequenceFrame < kIntroSkipFrame) {
      G.SequenceFrame = kIntroSkipFrame;
    }
    return;
  }
  switch (code) {
    case VK_LEFT:
      if (PieceFits(G, -1)) {
        G.PieceCol -= 1;
        RedrawBoard(true);
      }
      break;
    case VK_RIGHT:
      if (PieceFits(G, 1)) {
        G.PieceCol += 1;
        RedrawBoard(true);
      }
      break;
    case VK_DOWN:
      Timer1Timer();
      break;
    case VK_UP: {
      if (G.PieceType == 2) break;  // the O does not turn
      const int32_t saved = G.PieceRotation;
      // Before the first piece of the first game there is no type: its empty mask always fits.
      const int rotations = RotationCount(G.PieceType);
      if (rotations > 0) {
        G.PieceRotation += 1;
        if (G.PieceRotation > rotations) G.PieceRotation = 1;
      }
      BuildPieceMask(G, static_cast<uint8_t>(G.PieceType), static_cast<uint8_t>(G.PieceRotation));
      if (PieceFits(G, 0)) {
        RedrawBoard(true);
      } else {
        G.PieceRotation = saved;
        BuildPieceMask(G, static_cast<uint8_t>(G.PieceType), static_cast<uint8_t>(saved));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace quadrop
