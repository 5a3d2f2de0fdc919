/*
 * Carries out parsed commands against one program, whose keys, focus, seed and clock come from the
 * session's machine. Run() creates the program when it is first needed, and RunOn() applies the
 * command. A wait is held in wait_end_, and ContinueWait() moves the clock from tick to tick up to
 * that end, driven by Wait() itself, by the pace, or by the caller, who must finish the wait
 * before running the next command.
 */
#include "script/script_session.h"

#include "script/value_printer.h"

namespace quadrop {

using Kind = ScriptCommand::Kind;

ScriptSession::ScriptSession(TextSink& out, const ScriptOptions& options)
    : out_(out),
      options_(options),
      machine_(options.seed),
      platform_(machine_.AsPlatform()),
      output_(options.output_folder) {}

void ScriptSession::Run(const ScriptCommand& command) {
  if (command.What == Kind::Seed) {
    // A seed sets commands_run_ as well, so a second seed is refused just like one after another
    // command.
    if (commands_run_) throw ScriptError("seed may only follow comments and blank lines");
    machine_.SetSeed(static_cast<uint32_t>(command.Number));
    commands_run_ = true;
    return;
  }
  commands_run_ = true;
  if (!program_) program_.emplace(platform_);
  Program& program = *program_;
  RunOn(program, command);
  if (options_.pace != nullptr && command.What != Kind::Wait) options_.pace->BetweenCommands();
}

void ScriptSession::RunOn(Program& program, const ScriptCommand& command) {
  switch (command.What) {
    case Kind::Seed:
      break;
    case Kind::Wait: {
      const TimePoint target = machine_.Clock.Now() + std::chrono::milliseconds(command.Number);
      // The limit is on the moment reached, not on one wait: at 86,399,000 ms a wait of 1000 is
      // accepted and one of 1001 throws.
      if (target > std::chrono::milliseconds(kLongestRunMs)) {
        throw ScriptError("the run would last longer than " + std::to_string(kLongestRunMs) +
                          " ms (24 hours) of game time");
      }
      Wait(target);
      break;
    }
    case Kind::Press:
      machine_.Press(command.Key);
      break;
    case Kind::Release:
      machine_.Release(command.Key);
      break;
    case Kind::Click:
      program.Click(command.Control);
      break;
    case Kind::Focus:
      machine_.SetActive(command.On);
      break;
    case Kind::Close:
      program.RequestClose();
      break;
    case Kind::Answer:
      if (!program.Ended() && !program.AnswerQuestion(command.Answer)) {
        throw ScriptError("no question is open");
      }
      break;
    case Kind::Rand:
      if (program.Random.QueuedCount() + command.Values.size() > kMostQueuedRandomValues) {
        throw ScriptError("more than " + std::to_string(kMostQueuedRandomValues) +
                          " random values queued");
      }
      program.Random.Queue(command.Values);
      break;
    case Kind::Row:
      SetRow(command);
      break;
    case Kind::Late:
      late_[command.Timer] = std::chrono::milliseconds(command.Number);
      break;
    case Kind::Print: {
      const ProgramSurroundings around{machine_.Clock.Now(), machine_.OpenedUrl()};
      for (const std::string& name : command.Names) {
        for (std::string& line : PrintValue(program, around, name)) {
          line += '\n';
          out_.Write(line);
        }
      }
      break;
    }
    case Kind::Screenshot:
      if (!options_.screenshot) throw ScriptError("screenshot: this build cannot draw");
      if (screenshots_ == kMostScreenshots) {
        throw ScriptError("more than " + std::to_string(kMostScreenshots) +
                          " screenshots in one run");
      }
      ++screenshots_;
      // Skipped screenshots count towards kMostScreenshots too. With two to skip, the first two
      // only have their names checked and the third is drawn.
      if (screenshots_ <= options_.screenshots_skipped) {
        output_.CheckName(command.File);
        break;
      }
      output_.Write(command.File, options_.screenshot(program));
      break;
  }
}

void ScriptSession::Wait(TimePoint target) {
  wait_end_ = target;
  if (options_.caller_continues_waits) return;
  if (options_.pace == nullptr) {
    ContinueWait(TimePoint::max());
    return;
  }
  // Each moment returned is waited for and then passed back as `upto`, which lets that tick or the
  // wait's end go ahead.
  for (std::optional<TimePoint> next = ContinueWait(machine_.Clock.Now()); next;
       next = ContinueWait(*next)) {
    options_.pace->Until(*program_, *next);
  }
}

std::optional<TimePoint> ScriptSession::ContinueWait(TimePoint upto) {
  if (!wait_end_) return std::nullopt;
  Program& program = *program_;
  VirtualClock& clock = machine_.Clock;
  while (wait_end_) {
    const std::optional<TimePoint> due = program.NextTickDue();
    // A tick due exactly at the wait's end still belongs to the wait: with the end at 1000 ms,
    // ticks at 500 and 1000 are delivered and one at 1500 is left for a later wait.
    if (!program.Ended() && due && *due <= *wait_end_) {
      // Returning here leaves wait_end_ set and the tick undelivered, so the next call takes up at
      // the same point.
      if (*due > upto) return due;
      DeliverTickDue(*due);
      continue;
    }
    // Once the program has ended, time stands still where it ended.
    if (!program.Ended() && *wait_end_ > clock.Now()) {
      if (*wait_end_ > upto) return wait_end_;
      clock.Set(*wait_end_);
    }
    wait_end_.reset();
  }
  return std::nullopt;
}

void ScriptSession::DeliverTickDue(TimePoint due) {
  Program& program = *program_;
  VirtualClock& clock = machine_.Clock;
  if (due > clock.Now()) clock.Set(due);
  // A tick the recorded session delivered late drops the periods that passed meanwhile, as the
  // timer facility drops them for a late machine.
  TimePoint now = due;
  const auto timers = program.Form1.Timers();
  const Timer* next = program.Timers.NextDueTimer(due);
  for (int32_t n = 1; n <= static_cast<int32_t>(timers.size()); ++n) {
    auto late = late_.find(n);
    if (timers[static_cast<size_t>(n - 1)] != next || late == late_.end()) continue;
    // For a tick due at 500 ms with a lateness of 120 ms, the clock is set to 500 while
    // DeliverNextTick() gets 620. Erasing the entry confines the lateness to this one tick.
    now += late->second;
    late_.erase(late);
  }
  program.DeliverNextTick(now);
}

void ScriptSession::SetRow(const ScriptCommand& command) {
  const auto row = static_cast<int>(command.Number);
  // Cell k goes to column k + 2 of the board, so the first cell lands in Board[2]; the code '3' is
  // stored as the number 3.
  for (int k = 0; k < kWellColumns; ++k)
    program_->Game.Board[k + 2][row] = command.Cells[static_cast<size_t>(k)] - '0';
}

}  // namespace quadrop
