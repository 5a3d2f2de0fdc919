/*
 * Reads script text line by line and turns each line into a ScriptCommand. ReadScriptLine gathers
 * the bytes of one line; ParseScriptLine checks it, splits it into words, finds the first word in
 * kCommands and lets that row's parser fill in the command. The word tables serve both directions:
 * parsing looks up a value by its word, and KeyWord, ClickableWord and AnswerWord look up a word
 * by its value. Text that breaks the rules is thrown as ScriptError.
 */
#include "script/script_command.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "core/seed_text.h"
#include "core/shown_name.h"
#include "script/output_folder.h"

namespace quadrop {
namespace {

using Kind = ScriptCommand::Kind;

// Takes a whole number from 0 to `max` inclusive. from_chars stops at the first character that
// does not fit, so the end is compared too: "12x" is refused, and so are "+5", an empty word and a
// number too large for 64 bits.
int64_t ParseNonNegative(const std::string& word, int64_t max, const char* what) {
  int64_t value = -1;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0 ||
      value > max) {
    throw ScriptError(std::string("bad ") + what + ": " + word);
  }
  return value;
}

// `count` leaves out the command itself, which is words[0]: "late Timer2 50" has three words and
// two arguments.
void ExpectArgs(const std::vector<std::string>& words, size_t count) {
  if (words.size() != count + 1) {
    throw ScriptError(words[0] + " takes " + std::to_string(count) + " argument" +
                      (count == 1 ? "" : "s"));
  }
}

// The words of the script language for keys, controls and answers, each beside its value.
template <typename Value>
struct Word {
  std::string_view Text;
  Value Means;
};

constexpr std::array<Word<int32_t>, 4> kKeyWords{
    {{"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP}, {"down", VK_DOWN}}};
constexpr std::array<Word<Clickable>, 3> kClickableWords{
    {{"start", Clickable::Start}, {"pause", Clickable::Pause}, {"link", Clickable::Link}}};
constexpr std::array<Word<QuestionAnswer>, 3> kAnswerWords{
    {{"yes", QuestionAnswer::Yes},
     {"no", QuestionAnswer::No},
     {"dismiss", QuestionAnswer::Dismissed}}};

template <typename Value, size_t N>
std::optional<Value> Meaning(const std::array<Word<Value>, N>& words, std::string_view text) {
  for (const Word<Value>& word : words) {
    if (word.Text == text) return word.Means;
  }
  return std::nullopt;
}

// The reverse of Meaning; a value outside the table gives an empty view.
template <typename Value, size_t N>
std::string_view TextOf(const std::array<Word<Value>, N>& words, Value value) {
  for (const Word<Value>& word : words) {
    if (word.Means == value) return word.Text;
  }
  return {};
}

int32_t ParseKey(const std::string& word) {
  if (const auto key = Meaning(kKeyWords, word)) return *key;
  throw ScriptError("unknown key " + word + " (left, right, up or down)");
}

Clickable ParseClickable(const std::string& word) {
  if (const auto control = Meaning(kClickableWords, word)) return *control;
  throw ScriptError("unknown control " + word + " (start, pause or link)");
}

QuestionAnswer ParseAnswer(const std::string& word) {
  if (const auto answer = Meaning(kAnswerWords, word)) return *answer;
  throw ScriptError("unknown answer " + word + " (yes, no or dismiss)");
}

// The digits start after the five letters of "Timer" and must run to the end of the word:
// "Timer10" gives 10, while "Timer", "Timer0", "Timer11" and "Timer3x" are refused.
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
  // ParseNonNegative lets 0 through, but rows are counted from 1.
  if (command.Number < 1) throw ScriptError("bad row: " + words[1]);
  const std::string& cells = words[2];
  if (cells.size() != static_cast<size_t>(kWellColumns)) throw ScriptError("a row takes ten cells");
  for (const char cell : cells) {
    if (cell != '.' && (cell < '0' || cell > '9')) throw ScriptError("bad cell: " + cells);
    // An empty cell is stored as the digit 0, so "..12......" becomes "0012000000" and Cells holds
    // digits alone.
    command.Cells += cell == '.' ? '0' : cell;
  }
}

using ScriptWords = std::vector<std::string>;

void ParseSeedCommand(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 1);
  const std::optional<uint32_t> seed = ParseSeed(words[1]);
  if (!seed) throw ScriptError("bad seed: " + words[1]);
  command.Number = *seed;
}

std::string InMilliseconds(int64_t most) {
  return " (at most " + std::to_string(most) + " ms, 24 hours of game time)";
}

void ParseWait(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 1);
  // The wide limit here leaves the next check to refuse a long wait with a message that states the
  // longest one allowed.
  command.Number = ParseNonNegative(words[1], INT64_MAX, "wait time");
  if (command.Number > kLongestRunMs) {
    throw ScriptError("wait time too long: " + words[1] + InMilliseconds(kLongestRunMs));
  }
}

void ParseKeyChange(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 1);
  command.Key = ParseKey(words[1]);
}

void ParseClick(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 1);
  command.Control = ParseClickable(words[1]);
}

void ParseFocus(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 1);
  if (words[1] != "on" && words[1] != "off") throw ScriptError("focus takes on or off");
  command.On = words[1] == "on";
}

void ParseClose(const ScriptWords& words, ScriptCommand&) {
  ExpectArgs(words, 0);
}

void ParseAnswerCommand(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 1);
  command.Answer = ParseAnswer(words[1]);
}

void ParseRand(const ScriptWords& words, ScriptCommand& command) {
  if (words.size() < 2) throw ScriptError("rand takes at least one value");
  // Starts at 1 to pass over the command word. The INT32_MAX limit makes the narrowing cast
  // lossless.
  for (size_t k = 1; k < words.size(); ++k)
    command.Values.push_back(static_cast<int32_t>(ParseNonNegative(words[k], INT32_MAX, "value")));
}

void ParseLate(const ScriptWords& words, ScriptCommand& command) {
  ExpectArgs(words, 2);
  command.Timer = ParseTimer(words[1]);
  command.Number = ParseNonNegative(words[2], INT64_MAX, "lateness");
  if (command.Number > kLongestRunMs) {
    throw ScriptError("lateness too long: " + words[2] + InMilliseconds(kLongestRunMs));
  }
}

void ParsePrint(const ScriptWords& words, ScriptCommand& command) {
  if (words.size() < 2) throw ScriptError("print takes at least one name");
  command.Names.assign(words.begin() + 1, words.end());
}

// The blanks between words: the white space of the C locale.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  for (size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const size_t end = line.find_first_of(kBlanks, at);
    // For a word that ends the line, `end` is npos and the huge length is cut by substr to what is
    // left.
    words.emplace_back(line.substr(at, end - at));
    at = end == std::string_view::npos ? end : line.find_first_not_of(kBlanks, end);
  }
  return words;
}

// A screenshot's file: the rest of the line after the command, so that a name may hold spaces.
void ParseScreenshot(std::string_view line, ScriptCommand& command) {
  // Relies on ParseScriptLine having matched "screenshot" as the first word, so there is text to
  // find and the prefix to remove is really there.
  line.remove_prefix(line.find_first_not_of(kBlanks));
  line.remove_prefix(std::string_view("screenshot").size());
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) throw ScriptError("screenshot takes a file name");
  // Blanks are trimmed at both ends and kept inside: "screenshot  my shot.png " names "my
  // shot.png".
  const std::string_view name = line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
  if (const std::string problem = OutputNameProblem(name); !problem.empty()) {
    throw ScriptError("screenshot " + ShownName(name) + ": " + problem);
  }
  command.File = std::string(name);
}

// Leaves the command as it is: the split words have lost the spacing of the name, so
// ParseScriptLine hands the raw line to ParseScreenshot afterwards.
void ParseScreenshotWords(const ScriptWords&, ScriptCommand&) {}

// A byte a script has no business holding, named so that it shows in a message.
void RefuseControlCharacters(std::string_view line) {
  for (size_t k = 0; k < line.size(); ++k) {
    const auto byte = static_cast<unsigned char>(line[k]);
    // A carriage return passes, so lines ending in CR LF can be read, and bytes from 0x80 up pass,
    // so UTF-8 text can.
    if (byte == '\t' || byte == '\r' || (byte >= 0x20 && byte != 0x7f)) continue;
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    throw ScriptError((byte == 0 ? std::string("a NUL byte")
                                 : "a control character (" + std::string(code) + ")") +
                      " at column " + std::to_string(k + 1) + ": a script is plain text");
  }
}

// Every command of the language: its name, what it is, and how its arguments are read.
struct CommandSyntax {
  std::string_view Name;
  // Tells apart commands that share a parser, as press and release do.
  Kind What;
  void (*ParseArguments)(const ScriptWords& words, ScriptCommand& command);
};

// The size is written out, so adding a command means raising it as well.
constexpr std::array<CommandSyntax, 13> kCommands{{
    {"seed", Kind::Seed, ParseSeedCommand},
    {"wait", Kind::Wait, ParseWait},
    {"press", Kind::Press, ParseKeyChange},
    {"release", Kind::Release, ParseKeyChange},
    {"click", Kind::Click, ParseClick},
    {"focus", Kind::Focus, ParseFocus},
    {"close", Kind::Close, ParseClose},
    {"answer", Kind::Answer, ParseAnswerCommand},
    {"rand", Kind::Rand, ParseRand},
    {"row", Kind::Row, ParseRow},
    {"late", Kind::Late, ParseLate},
    {"print", Kind::Print, ParsePrint},
    {"screenshot", Kind::Screenshot, ParseScreenshotWords},
}};

}  // namespace

std::string_view KeyWord(int32_t virtual_key) {
  return TextOf(kKeyWords, virtual_key);
}

std::string_view ClickableWord(Clickable target) {
  return TextOf(kClickableWords, target);
}

std::string_view AnswerWord(QuestionAnswer answer) {
  return TextOf(kAnswerWords, answer);
}

// Gives nullopt for a blank line or a comment. The checks on bytes and length come first, so they
// bind comments too. A # counts only at the start of the first word: "wait 5 #x" is refused for
// having too many arguments.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line) {
  RefuseControlCharacters(line);
  if (line.size() > kLongestScriptLine) {
    throw ScriptError("line longer than " + std::to_string(kLongestScriptLine) + " bytes");
  }
  const ScriptWords words = Words(line);
  if (words.empty() || words[0].starts_with('#')) return std::nullopt;
  for (const CommandSyntax& syntax : kCommands) {
    if (syntax.Name != words[0]) continue;
    ScriptCommand command;
    command.What = syntax.What;
    syntax.ParseArguments(words, command);
    if (syntax.What == Kind::Screenshot) ParseScreenshot(line, command);
    return command;
  }
  throw ScriptError("unknown command " + words[0]);
}

// Returns false only when the input ends before a single byte is read, so an empty line and a last
// line without a newline both count as lines. `bytes` is added to and not reset, and includes the
// newlines.
bool ReadScriptLine(ScriptSource& script, std::string& line, bool first, size_t& bytes) {
  line.clear();
  bool any = false;
  for (;;) {
    const int c = script.NextByte();
    if (c < 0) break;
    any = true;
    ++bytes;
    if (c == '\n') break;
    // The first line gets three bytes more, for a UTF-8 byte order mark. Without a mark, a first
    // line that uses them is refused later by ParseScriptLine. Checking before the append keeps an
    // endless line from growing in memory.
    if (line.size() == kLongestScriptLine + (first ? 3 : 0)) {
      throw ScriptError("line longer than " + std::to_string(kLongestScriptLine) + " bytes");
    }
    line += static_cast<char>(c);
  }
  if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  return any;
}

}  // namespace quadrop
