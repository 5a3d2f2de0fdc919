#include "core/timer.h"

#include <chrono>
#include <utility>
#include <vector>

namespace quadrop {

using std::chrono::milliseconds;

Timer::Timer(TimerFacility& facility, std::string name, uint32_t interval, bool enabled)
    : facility_(facility), name_(std::move(name)), interval_(interval), enabled_(enabled) {
  facility.Register(*this);
}

Timer::~Timer() {
  facility_.Unregister(*this);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void Timer::SetInterval(uint32_t interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Restart();
}

void Timer::SetOnTimer(std::function<void()> handler) {
  on_timer_ = std::move(handler);
  Restart();
}

void Timer::Restart() {
  due_.reset();
  if (enabled_ && interval_ != 0 && on_timer_ && !facility_.shut_down_) {
    due_ = facility_.Now() + milliseconds(interval_);
  }
}

void TimerFacility::Register(Timer& timer) {
  timers_.push_back(&timer);
}

void TimerFacility::Unregister(const Timer& timer) {
  std::erase(timers_, &timer);
}

std::optional<TimePoint> TimerFacility::NextDue() const {
  std::optional<TimePoint> next;
  for (const Timer* t : timers_) {
    if (t->due_ && (!next || *t->due_ < *next)) next = t->due_;
  }
  return next;
}

Timer* TimerFacility::NextDueTimer(TimePoint now) const {
  Timer* first = nullptr;
  for (Timer* t : timers_) {
    if (!t->due_ || *t->due_ > now) continue;
    if (!first || *t->due_ < *first->due_) first = t;  // strict: ties keep the lower number
  }
  return first;
}

bool TimerFacility::DeliverNext(TimePoint now) {
  Timer* timer = NextDueTimer(now);
  if (!timer) return false;
  // The next period runs on the timer's own grid; periods that have already passed are lost.
  const TimePoint period = milliseconds(timer->interval_);
  TimePoint next = *timer->due_ + period;
  if (next <= now) next += period * ((now - next) / period + 1);
  timer->due_ = next;
  // The handler may switch its own timer off or restart it; it runs to its end either way.
  timer->on_timer_();
  return true;
}

void TimerFacility::Shutdown() {
  shut_down_ = true;
  for (Timer* t : timers_)
    t->due_.reset();
}

}  // namespace quadrop
