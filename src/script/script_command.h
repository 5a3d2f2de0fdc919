#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/program.h"
#include "script/script_text.h"

namespace quadrop {

// The bounds of what one script may ask, far above any real session, so that a script from
// someone else cannot take a machine's memory or time.
inline constexpr size_t kLongestScriptLine = 4096;          // bytes, the line's end not counted
inline constexpr size_t kLongestScript = 16 * 1024 * 1024;  // bytes of a whole script: 16 MiB
inline constexpr int64_t kLongestRunMs = 24 * 3600 * 1000;  // the game time of one run: 24 hours
inline constexpr size_t kMostQueuedRandomValues = 10'000;   // queued by rand, not yet drawn
inline constexpr int kMostScreenshots = 100;                // screenshots in one run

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
  std::string File;                // screenshot: a plain relative path (see OutputNameProblem)
};

// The words a script names keys (VK_LEFT ... VK_DOWN), controls and answers by, as a recording
// writes them and ParseScriptLine reads them.
std::string_view KeyWord(int32_t virtual_key);
std::string_view ClickableWord(Clickable target);
std::string_view AnswerWord(QuestionAnswer answer);

// Reads one line of a script (without its end); empty for a blank line or a comment. Throws
// ScriptError for a line that is not a command, or that holds a NUL or another control character
// (a tab and a carriage return are blanks). A screenshot takes the rest of its line as the file's
// name, spaces included. Names to print are checked when printed.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line);

// Reads the next line of a script into `line`, without its end (a UTF-8 byte order mark at the
// very start of the script is dropped), and adds the bytes it took to `bytes`. False at the end
// of the script; throws ScriptError for a line longer than kLongestScriptLine, having read no
// more of it than that.
bool ReadScriptLine(ScriptSource& script, std::string& line, bool first, size_t& bytes);

}  // namespace quadrop
