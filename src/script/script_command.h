#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/program.h"

namespace quadrop {

// A mistake in a script: what is wrong, for `line N: MESSAGE`.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One line of a script, read.
struct ScriptCommand {
  enum class Kind {
    Seed,
    Wait,
    Press,
    Release,
    Click,
    Focus,
    Close,
    Answer,
    Rand,
    Row,
    Late,
    Print,
    Screenshot
  };
  Kind What = Kind::Wait;
  int64_t Number = 0;  // seed, wait's milliseconds, row's number, late's milliseconds
  int32_t Key = 0;     // press, release: VK_LEFT ... VK_DOWN
  int32_t Timer = 0;   // late: 1 to 10
  Clickable Control = Clickable::Start;
  bool On = false;  // focus
  QuestionAnswer Answer = QuestionAnswer::Yes;
  std::vector<int32_t> Values;     // rand
  std::string Cells;               // row: ten cell codes, 0 for `.`
  std::vector<std::string> Names;  // print
  std::string File;                // screenshot
};

// The words a script names keys (VK_LEFT ... VK_DOWN), controls and answers by, as a recording
// writes them and ParseScriptLine reads them.
std::string_view KeyWord(int32_t virtual_key);
std::string_view ClickableWord(Clickable target);
std::string_view AnswerWord(QuestionAnswer answer);

// Reads one line of a script; empty for a blank line or a comment. Throws ScriptError for a
// line that is not a command. Names to print are checked when printed.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line);

}  // namespace quadrop
