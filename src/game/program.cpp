/*
 * Joins the game state, timers and random source to the window, and passes ticks, clicks and close
 * requests on to it until it terminates. An open question holds back clicks but not ticks, so play
 * and fades run on behind it.
 */
#include "game/program.h"

namespace quadrop {

// Form1 is the last member declared, so the three members it is given are already constructed.
Program::Program(const Platform& platform)
    : Timers(platform.clock), Form1(Game, Timers, Random, platform) {
  Form1.FormCreate();
}

bool Program::DeliverNextTick(TimePoint now) {
  if (Ended()) return false;
  return Timers.DeliverNext(now);
}

bool Program::Click(Clickable target) {
  if (Ended() || Form1.QuestionOpen()) return false;
  switch (target) {
    case Clickable::Start:
      if (!Form1.Button1.Visible) return false;
      Form1.Button1Click();
      return true;
    case Clickable::Pause:
      if (!Form1.Button6.Visible) return false;
      Form1.Button6Click();
      return true;
    case Clickable::Link:
      if (!Form1.Label9.Visible) return false;
      Form1.Label9Click();
      return true;
  }
  return false;
}

void Program::RequestClose() {
  if (Ended()) return;
  Form1.FormClose();
}

bool Program::AnswerQuestion(QuestionAnswer answer) {
  if (!Form1.QuestionOpen()) return false;
  Form1.FormCloseAnswered(answer);
  return true;
}

void AdvanceVirtualTime(Program& program, VirtualClock& clock, TimePoint target) {
  for (;;) {
    // Asked afresh each round, since a delivered tick may start or stop timers.
    const std::optional<TimePoint> due = program.NextTickDue();
    if (program.Ended() || !due || *due > target) break;
    // An overdue tick is delivered without setting the clock back.
    if (*due > clock.Now()) clock.Set(*due);
    program.DeliverNextTick(*due);
  }
  // Once the program has ended, time stands still where it ended.
  if (!program.Ended() && target > clock.Now()) clock.Set(target);
}

}  // namespace quadrop
