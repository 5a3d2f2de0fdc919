// PAUZA, its ration of three, and pausing when the window loses the focus.
#include "game/form1.h"
#include "game/saturating.h"

namespace quadrop {
namespace {

constexpr int32_t kPausesPerWobblePeriod = 3;
constexpr int32_t kResumeWobbleBonus = 2;

}  // namespace

void TForm1::PauseGame() {
  if (!G.GameRunning) return;
  SaturatingAdd(G.PauseCount, 1);  // refused requests count too
  if (G.PauseCount > kPausesPerWobblePeriod) return;
  G.Paused = true;
  GLHUDSprite1.Visible = true;
  Timer6.SetEnabled(false);
}

void TForm1::ResumeGame() {
  if (!G.GameRunning) return;
  G.Paused = false;
  GLHUDSprite1.Visible = false;
  G.WobbleTicks += kResumeWobbleBonus;
  Timer1Timer();
  Timer6.SetEnabled(true);
}

void TForm1::Button6Click() {
  if (G.Paused) {
    ResumeGame();
  } else {
    PauseGame();
  }
}

void TForm1::FocusCheck() {
  if (!G.GameRunning) return;
  const bool active = WindowActive();
  if (!G.Paused && !G.FocusPaused && !active) {
    G.FocusPaused = true;
    PauseGame();
  } else if (G.FocusPaused && active) {
    G.FocusPaused = false;
    ResumeGame();
  }
}

}  // namespace quadrop
