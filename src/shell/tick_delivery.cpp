/*
 * Delivers due ticks in a loop until the program ends or nothing more is due. Around each delivery
 * it informs the listener before and the statistics after, looking up the timer only if one of
 * them is present.
 */
#include "shell/tick_delivery.h"

namespace quadrop {

TickDelivery::TickDelivery(Program& program, RunStatistics* statistics, TickListener* listener)
    : program_(program), statistics_(statistics), listener_(listener) {
  // The intro's timer was switched on when the program was created, one period before its due.
  const Timer& sequence = program.Form1.SequenceTimer();
  if (sequence.Due()) {
    intro_started_at_ = *sequence.Due() - std::chrono::milliseconds(sequence.Interval());
  }
}

int TickDelivery::DeliverDue(const Clock& clock) {
  int delivered = 0;
  for (;;) {
    const std::optional<TimePoint> due = program_.NextTickDue();
    // Read afresh on each pass, so a tick that falls due while another is being delivered goes out
    // in the same call.
    const TimePoint now = clock.Now();
    if (program_.Ended() || !due || *due > now) return delivered;
    const bool watched = statistics_ != nullptr || listener_ != nullptr;
    // Looked up before delivery, while this timer is still the next one due.
    const Timer* timer = watched ? program_.Timers.NextDueTimer(now) : nullptr;
    if (listener_ != nullptr && timer != nullptr) listener_->TickComing(*timer, *due, now);
    program_.DeliverNextTick(now);
    ++delivered;
    if (statistics_ != nullptr && timer != nullptr) {
      statistics_->TickDelivered(*due, now, timer->Interval());
      WatchIntro(*timer, now);
    }
  }
}

void TickDelivery::WatchIntro(const Timer& ticked, TimePoint now) {
  const Timer& sequence = program_.Form1.SequenceTimer();
  if (!intro_started_at_) return;
  if (&ticked == &sequence) ++intro_ticks_;
  if (sequence.Enabled()) return;
  statistics_->IntroEnded(intro_ticks_, now - *intro_started_at_);
  // Clearing the start makes later calls return early, so the intro's end is reported only once.
  intro_started_at_.reset();
}

}  // namespace quadrop
