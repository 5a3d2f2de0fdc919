#include "script/script_command.h"

#include <charconv>
#include <sstream>

namespace quadrop {
namespace {

using Kind = ScriptCommand::Kind;

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

int64_t ParseNonNegative(const std::string& word, int64_t max, const char* what) {
  int64_t value = -1;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0 ||
      value > max) {
    throw ScriptError(std::string("bad ") + what + ": " + word);
  }
  return value;
}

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

Clickable ParseClickable(const std::string& word) {
  if (word == "start") return Clickable::Start;
  if (word == "pause") return Clickable::Pause;
  if (word == "link") return Clickable::Link;
  throw ScriptError("unknown control " + word + " (start, pause or link)");
}

QuestionAnswer ParseAnswer(const std::string& word) {
  if (word == "yes") return QuestionAnswer::Yes;
  if (word == "no") return QuestionAnswer::No;
  if (word == "dismiss") return QuestionAnswer::Dismissed;
  throw ScriptError("unknown answer " + word + " (yes, no or dismiss)");
}

int32_t ParseTimer(const std::string& word) {
  if (word.starts_with("Timer")) {
    int32_t n = 0;
    const char* first = word.data() + 5;
    const char* last = word.data() + word.size();
    const auto result = std::from_chars(first, last, n);
    if (result.ec == std::errc() && result.ptr == last && first != last && n >= 1 && n <= 10) {
      return n;
    }
  }
  throw ScriptError("unknown timer " + word + " (Timer1 to Timer10)");
}

void ParseRow(const std::vector<std::string>& words, ScriptCommand& command) {
  ExpectArgs(words, 2);
  command.Number = ParseNonNegative(words[1], kWellRows, "row");
  if (command.Number < 1) throw ScriptError("bad row: " + words[1]);
  const std::string& cells = words[2];
  if (cells.size() != static_cast<size_t>(kWellColumns)) throw ScriptError("a row takes ten cells");
  for (const char cell : cells) {
    if (cell != '.' && (cell < '0' || cell > '9')) throw ScriptError("bad cell: " + cells);
    command.Cells += cell == '.' ? '0' : cell;
  }
}

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty() || words[0].starts_with('#')) return std::nullopt;
  const std::string& name = words[0];
  ScriptCommand command;
  if (name == "seed") {
    command.What = Kind::Seed;
    ExpectArgs(words, 1);
    command.Number = ParseNonNegative(words[1], UINT32_MAX, "seed");
  } else if (name == "wait") {
    command.What = Kind::Wait;
    ExpectArgs(words, 1);
    command.Number = ParseNonNegative(words[1], int64_t{1} << 40, "wait time");
  } else if (name == "press" || name == "release") {
    command.What = name == "press" ? Kind::Press : Kind::Release;
    ExpectArgs(words, 1);
    command.Key = ParseKey(words[1]);
  } else if (name == "click") {
    command.What = Kind::Click;
    ExpectArgs(words, 1);
    command.Control = ParseClickable(words[1]);
  } else if (name == "focus") {
    command.What = Kind::Focus;
    ExpectArgs(words, 1);
    if (words[1] != "on" && words[1] != "off") throw ScriptError("focus takes on or off");
    command.On = words[1] == "on";
  } else if (name == "close") {
    command.What = Kind::Close;
    ExpectArgs(words, 0);
  } else if (name == "answer") {
    command.What = Kind::Answer;
    ExpectArgs(words, 1);
    command.Answer = ParseAnswer(words[1]);
  } else if (name == "rand") {
    command.What = Kind::Rand;
    if (words.size() < 2) throw ScriptError("rand takes at least one value");
    for (size_t k = 1; k < words.size(); ++k) {
      command.Values.push_back(
          static_cast<int32_t>(ParseNonNegative(words[k], INT32_MAX, "value")));
    }
  } else if (name == "row") {
    command.What = Kind::Row;
    ParseRow(words, command);
  } else if (name == "late") {
    command.What = Kind::Late;
    ExpectArgs(words, 2);
    command.Timer = ParseTimer(words[1]);
    command.Number = ParseNonNegative(words[2], int64_t{1} << 40, "lateness");
  } else if (name == "print") {
    command.What = Kind::Print;
    if (words.size() < 2) throw ScriptError("print takes at least one name");
    command.Names.assign(words.begin() + 1, words.end());
  } else if (name == "screenshot") {
    command.What = Kind::Screenshot;
    ExpectArgs(words, 1);
    command.File = words[1];
  } else {
    throw ScriptError("unknown command " + name);
  }
  return command;
}

}  // namespace quadrop
