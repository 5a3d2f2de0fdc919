/*
 * Reads a script line by line and carries out each command on a program that runs on a virtual
 * clock. RunScript splits a line into words and hands them to one ScriptSession, whose machine and
 * program keep their state from line to line. Commands check their arguments and throw ScriptError
 * on a mistake; RunScript turns the exception into a numbered message and stops.
 */
#include "sim/script_runner.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "game/program.h"
#include "script/value_printer.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits on any run of white space, so indentation and repeated blanks do not matter, and a blank
// line gives no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// The whole word must be a number from 0 to max. "12x" fails because parsing stops before its end,
// "-5" because it is negative, and a number too large for 64 bits through the error code.
int64_t ParseNonNegative(const std::string& word, int64_t max, const char* what) {
  int64_t value = -1;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0 ||
      value > max) {
    throw ScriptError(std::string("bad ") + what + ": " + word);
  }
  return value;
}

// `count` leaves out the command itself, so "row 5 .........." has three words and a count of 2.
void ExpectArgs(const std::vector<std::string>& words, size_t count) {
  if (words.size() != count + 1) {
    throw ScriptError(words[0] + " takes " + std::to_string(count) + " argument" +
                      (count == 1 ? "" : "s"));
  }
}

int32_t ParseKey(const std::string& word) {
  if (word == "left") return VK_LEFT;
  if (word == "right") return VK_RIGHT;
  if (word == "up") return VK_UP;
  if (word == "down") return VK_DOWN;
  throw ScriptError("unknown key " + word + " (left, right, up or down)");
}

class ScriptSession {
 public:
  // The members are built in the order they are declared: the platform is taken from the machine
  // and the program runs on the platform, so that order must stay. `options` is kept by reference
  // and must outlive the session.
  ScriptSession(std::ostream& out, const ScriptOptions& options)
      : out_(out),
        options_(options),
        machine_(options.seed),
        platform_(machine_.AsPlatform()),
        program_(platform_) {}

  void Run(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "wait") {
      ExpectArgs(words, 1);
      // The limit is 2^40 ms, about 34.8 years of virtual time; a wait of 0 is accepted.
      const int64_t ms = ParseNonNegative(words[1], int64_t{1} << 40, "wait time");
      AdvanceVirtualTime(program_, machine_.Clock,
                         machine_.Clock.Now() + std::chrono::milliseconds(ms));
    } else if (command == "press" || command == "release") {
      ExpectArgs(words, 1);
      const int32_t key = ParseKey(words[1]);
      if (command == "press") {
        machine_.Press(key);
      } else {
        machine_.Release(key);
      }
    } else if (command == "click") {
      ExpectArgs(words, 1);
      // The result is ignored: a click the program refuses is no script error.
      program_.Click(ParseClickable(words[1]));
    } else if (command == "focus") {
      ExpectArgs(words, 1);
      if (words[1] != "on" && words[1] != "off") throw ScriptError("focus takes on or off");
      machine_.SetActive(words[1] == "on");
    } else if (command == "close") {
      ExpectArgs(words, 0);
      program_.RequestClose();
    } else if (command == "answer") {
      ExpectArgs(words, 1);
      const QuestionAnswer answer = ParseAnswer(words[1]);
      // After the program has ended an answer is passed over quietly; before that, a refused
      // answer means that no question is open and stops the script.
      if (!program_.Ended() && !program_.AnswerQuestion(answer)) {
        throw ScriptError("no question is open");
      }
    } else if (command == "rand") {
      if (words.size() < 2) throw ScriptError("rand takes at least one value");
      std::vector<int32_t> values;
      for (size_t k = 1; k < words.size(); ++k) {
        // The limit of INT32_MAX keeps the cast exact. All values are parsed before any is queued,
        // so a bad one queues none.
        values.push_back(static_cast<int32_t>(ParseNonNegative(words[k], INT32_MAX, "value")));
      }
      program_.Random.Queue(values);
    } else if (command == "row") {
      ExpectArgs(words, 2);
      SetRow(words[1], words[2]);
    } else if (command == "print") {
      if (words.size() < 2) throw ScriptError("print takes at least one name");
      for (size_t k = 1; k < words.size(); ++k) {
        // The surroundings are built anew for each name, from the clock and the opened address as
        // they are now.
        for (const std::string& line : PrintValue(program_, Surroundings(), words[k])) {
          out_ << line << '\n';
        }
      }
    } else if (command == "screenshot") {
      ExpectArgs(words, 1);
      // An empty writer is caught here, since calling an empty std::function would throw a less
      // helpful error.
      if (!options_.screenshot) throw ScriptError("screenshot: this build cannot draw");
      options_.screenshot(program_, words[1]);
    } else {
      throw ScriptError("unknown command " + command);
    }
  }

 private:
  static Clickable ParseClickable(const std::string& word) {
    if (word == "start") return Clickable::Start;
    if (word == "pause") return Clickable::Pause;
    if (word == "link") return Clickable::Link;
    throw ScriptError("unknown control " + word + " (start, pause or link)");
  }

  static QuestionAnswer ParseAnswer(const std::string& word) {
    if (word == "yes") return QuestionAnswer::Yes;
    if (word == "no") return QuestionAnswer::No;
    if (word == "dismiss") return QuestionAnswer::Dismissed;
    throw ScriptError("unknown answer " + word + " (yes, no or dismiss)");
  }

  void SetRow(const std::string& row_word, const std::string& cells) {
    const auto row = static_cast<int>(ParseNonNegative(row_word, kWellRows, "row"));
    // ParseNonNegative lets 0 through, but the well's rows count from 1.
    if (row < 1) throw ScriptError("bad row: " + row_word);
    if (cells.size() != static_cast<size_t>(kWellColumns)) {
      throw ScriptError("a row takes ten cells");
    }
    for (int k = 0; k < kWellColumns; ++k) {
      const char cell = cells[static_cast<size_t>(k)];
      if (cell != '.' && (cell < '0' || cell > '9')) throw ScriptError("bad cell: " + cells);
      // The well's first column is index 2 of the board, so cell k goes to column k + 2. A '.' and
      // a '0' both store 0, and '7' stores 7.
      program_.Game.Board[k + 2][row] = cell == '.' ? 0 : cell - '0';
    }
  }

  ProgramSurroundings Surroundings() const { return {machine_.Clock.Now(), machine_.OpenedUrl()}; }

  std::ostream& out_;
  const ScriptOptions& options_;
  SimMachine machine_;
  Platform platform_;
  Program program_;
};

}  // namespace

int RunScript(std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options) {
  ScriptSession session(out, options);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    const std::vector<std::string> words = Words(line);
    // Skipped lines still count, as the loop raises `number` for each line read, so messages give
    // the line's place in the script. A # starts a comment only at the beginning of the line's
    // first word.
    if (words.empty() || words[0].starts_with('#')) continue;
    try {
      session.Run(words);
    } catch (const std::exception& error) {
      // What the script printed so far goes out before the error, which keeps the two in order
      // when they share a terminal.
      out.flush();
      err << "line " << number << ": " << error.what() << '\n';
      return 2;
    }
  }
  return 0;
}

}  // namespace quadrop
