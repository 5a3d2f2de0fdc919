/*
 * Drives a program with weighted random events, all drawn from one generator, so the same seed and
 * the same calls give the same sequence. NextGapMs and Act both advance it, so their order
 * matters.
 */
#include "sim/random_player.h"

#include "game/program.h"
#include "sim/sim_platform.h"

namespace quadrop {

int64_t RandomPlayer::NextGapMs() {
  // Four times in five the gap is 0 to 39 ms, otherwise 0 to 2999 ms.
  return static_cast<int64_t>(Chance(80) ? rng_() % 40 : rng_() % 3000);
}

void RandomPlayer::Act(Program& program, SimMachine& machine, bool may_close) {
  constexpr int32_t kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
  GameState& game = program.Game;
  // The thresholds add up: below 40 is a press (40%), 40 to 69 a release (30%), and so on. At
  // level 0, picks 93 to 96 fall through to the answer or close branches.
  const int pick = static_cast<int>(rng_() % 100);
  if (pick < 40) {
    machine.Press(kKeys[rng_() % 4]);
  } else if (pick < 70) {
    machine.Release(kKeys[rng_() % 4]);
  } else if (pick < 74) {
    program.Click(Clickable::Start);
  } else if (pick < 82) {
    program.Click(Clickable::Pause);
  } else if (pick < 83) {
    program.Click(Clickable::Link);
  } else if (pick < 93) {
    machine.SetActive(Chance(60));
  } else if (pick < 97 && game.Level > 0) {
    // Full rows, or full but one gap: random keys alone would rarely build them.
    const int row = 8 + static_cast<int>(rng_() % 11);
    const int gap = Chance(50) ? -1 : static_cast<int>(rng_() % 10);
    for (int k = 0; k < kWellColumns; ++k) {
      game.Board[k + 2][row] = k == gap ? 0 : 1 + static_cast<int32_t>(rng_() % 7);
    }
  } else if (program.Form1.QuestionOpen()) {
    constexpr QuestionAnswer kAnswers[] = {QuestionAnswer::Yes, QuestionAnswer::No,
                                           QuestionAnswer::Dismissed};
    program.AnswerQuestion(kAnswers[rng_() % 3]);
  } else if (may_close) {
    program.RequestClose();
  }
}

}  // namespace quadrop
