/*
 * Turns what the program reads and what the user does into script lines. Readings are compared
 * with the last known state and only changes are written; clicks, closes and answers are written
 * each time. Write() puts them all in lines_, preceded by a wait measured from written_at_, and
 * passes the new text to the sink if there is one. The seed line and the ending are kept out of
 * lines_ and added when text is handed out.
 */
#include "shell/session_recorder.h"

#include <algorithm>
#include <string>

#include "core/timer.h"
#include "script/script_command.h"

namespace quadrop {
using std::chrono::milliseconds;

SessionRecorder::SessionRecorder(const ProgramTime& time, const Platform& machine)
    : time_(time), machine_(machine), written_at_(time.CreatedAt()) {}

int64_t SessionRecorder::Milliseconds(TimePoint t) const {
  return std::chrono::floor<milliseconds>(t - time_.CreatedAt()).count();
}

// The lower bound keeps a reading taken in a tick at the moment of creation from landing 1 ms
// before the script begins.
TimePoint SessionRecorder::ReadingTime() const {
  if (!time_.InTick()) return time_.Now();
  return std::max(time_.Now() - milliseconds(1), time_.CreatedAt());
}

void SessionRecorder::Write(TimePoint at, const std::string& line) const {
  const size_t start = lines_.size();
  // Both moments are rounded down before subtracting, so fractions never add up over many waits:
  // from 10.9 ms to 12.1 ms is written as 12 - 10 = 2. Within one millisecond no wait is written
  // and written_at_ stays put.
  const int64_t wait = Milliseconds(at) - Milliseconds(written_at_);
  if (wait > 0) {
    lines_ += "wait " + std::to_string(wait) + "\n";
    written_at_ = at;
  }
  lines_ += line + "\n";
  SendFrom(start);
}

void SessionRecorder::SendLinesTo(std::function<void(std::string_view)> sink) {
  sink_ = std::move(sink);
  if (!lines_.empty()) SendFrom(0);
}

void SessionRecorder::SendFrom(size_t start) const {
  if (!sink_) return;
  std::string text = sent_any_ ? std::string() : SeedLine();
  // Set before the sink is called, so the seed line is not sent twice even if the sink throws.
  sent_any_ = true;
  text.append(lines_, start);
  sink_(text);
}

std::string SessionRecorder::SeedLine() const {
  return "seed " + std::to_string(seed_.value_or(0)) + "\n";
}

bool SessionRecorder::IsKeyDown(int32_t virtual_key) const {
  const bool down = machine_.keys.IsKeyDown(virtual_key);
  if (virtual_key < VK_LEFT || virtual_key > VK_DOWN) return down;
  // The four arrow codes are consecutive, from VK_LEFT at index 0 to VK_DOWN at index 3. Other
  // keys were passed through above without being recorded.
  bool& known = keys_down_[static_cast<size_t>(virtual_key - VK_LEFT)];
  if (down != known) {
    known = down;
    Write(ReadingTime(),
          std::string(down ? "press " : "release ") + std::string(KeyWord(virtual_key)));
  }
  return down;
}

bool SessionRecorder::IsActive() const {
  const bool active = machine_.window.IsActive();
  if (active != active_) {
    active_ = active;
    Write(ReadingTime(), active ? "focus on" : "focus off");
  }
  return active;
}

void SessionRecorder::OpenUrl(std::string_view url) {
  opened_url_ = std::string(url);
  machine_.url.OpenUrl(url);
}

uint32_t SessionRecorder::ReadSeed() {
  // Read from the machine once and then repeated, which matches the script's single seed line.
  if (!seed_) seed_ = machine_.seed.ReadSeed();
  return *seed_;
}

void SessionRecorder::TickComing(const Timer& timer, TimePoint due, TimePoint now) {
  // The timer facility drops the periods that passed while the machine was late; the simulator,
  // which is never late, is told to drop the same.
  const TimePoint period = milliseconds(timer.Interval());
  // Less than one whole period late drops nothing and writes nothing; the test also keeps a zero
  // interval out of the division below. With a period of 50 ms, a tick due at 1000 and delivered
  // at 1130 is 130 ms late with 2 periods dropped, written at 999 unless a later line already
  // stands.
  if (period <= TimePoint::zero() || due + period > now) return;
  const int64_t late = std::chrono::floor<milliseconds>(now - due).count();
  const int64_t dropped = (now - due) / period;
  const TimePoint before = std::max(due - milliseconds(1), written_at_);
  Write(before, "# the machine was late: " + timer.Name() + "'s tick came " + std::to_string(late) +
                    " ms late, " + std::to_string(dropped) + " period" + (dropped == 1 ? "" : "s") +
                    " dropped");
  Write(before, "late " + timer.Name() + " " + std::to_string(late));
}

void SessionRecorder::Clicked(Clickable target) {
  Write(time_.Now(), "click " + std::string(ClickableWord(target)));
}

void SessionRecorder::CloseRequested() {
  Write(time_.Now(), "close");
}

void SessionRecorder::Answered(QuestionAnswer answer) {
  Write(time_.Now(), "answer " + std::string(AnswerWord(answer)));
}

std::string SessionRecorder::Script(const std::vector<std::string>& names,
                                    const std::vector<std::string>& printed) const {
  return SeedLine() + lines_ + Ending(names, printed);
}

std::string SessionRecorder::Rest(const std::vector<std::string>& names,
                                  const std::vector<std::string>& printed) const {
  return (sent_any_ ? std::string() : SeedLine()) + Ending(names, printed);
}

// Leaves lines_ and written_at_ untouched, so an ending can be asked for repeatedly while the
// session goes on.
std::string SessionRecorder::Ending(const std::vector<std::string>& names,
                                    const std::vector<std::string>& printed) const {
  std::string script;
  const int64_t wait = Milliseconds(time_.Now()) - Milliseconds(written_at_);
  if (wait > 0) script += "wait " + std::to_string(wait) + "\n";
  script += "print";
  for (const std::string& name : names)
    script += " " + name;
  script += "\n";
  for (const std::string& line : printed)
    script += "#> " + line + "\n";
  return script;
}

}  // namespace quadrop
