/*
 * Turns a textual name into one or more NAME=VALUE lines by trying the forms a name can take in a
 * fixed order. PrintValue first handles the two whole grids, then one row of a grid, then an
 * indexed cube, then a dotted object and property looked up on the form, and last a table of
 * getters. The helpers that return an empty optional pass the name on to the next form, while a
 * name that nothing accepts ends in std::invalid_argument. The getter table, built at first use,
 * is the only thing kept between calls.
 */
#include "script/value_printer.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

#include "game/program.h"
#include "script/float_format.h"

namespace quadrop {
namespace {

using Getter = std::function<std::string(const Program&, const ProgramSurroundings&)>;
using NameTable = std::map<std::string, Getter, std::less<>>;

// Spelled out here because std::to_string would print a bool as 1 or 0.
std::string FormatBool(bool value) {
  return value ? "true" : "false";
}

// The component count comes from the vector's type, so one template serves vectors of different
// lengths.
template <class Vec>
std::string FormatVector(const Vec& v) {
  std::string out;
  for (int k = 0; k < Vec::length(); ++k) {
    // The comma goes before each component but the first, so three components give two commas and
    // none trails.
    if (k > 0) out += ',';
    out += FormatFloat(v[k]);
  }
  return out;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point at a
// newly added mode; a value outside the three prints as "?".
std::string FormatBlending(BlendingMode mode) {
  switch (mode) {
    case BlendingMode::bmOpaque:
      return "opaque";
    case BlendingMode::bmTransparency:
      return "transparency";
    case BlendingMode::bmAdditive:
      return "additive";
  }
  return "?";
}

// Cells are indexed from 1, column first and then row. The numbers are joined without a separator,
// so a character stands for one cell only while cell values stay within 0 to 9.
std::string BoardRow(const GameState& game, int row) {
  std::string cells;
  for (int c = 1; c <= kBoardColumns; ++c)
    cells += std::to_string(game.Board[c][row]);
  return cells;
}

std::string MaskRow(const GameState& game, int row) {
  std::string cells;
  for (int i = 1; i <= kMaskSize; ++i)
    cells += std::to_string(game.PieceMask[i][row]);
  return cells;
}

// The getter captures only the member pointer, not a game, so one table entry serves whichever
// Program is passed to it later.
template <class T>
Getter Int(T GameState::*member) {
  return [member](const Program& p, const ProgramSurroundings&) {
    // Decided at compile time from the field's type, so a bool field prints as a word and the
    // others as numbers.
    if constexpr (std::is_same_v<T, bool>) {
      return FormatBool(p.Game.*member);
    } else {
      return std::to_string(p.Game.*member);
    }
  };
}

// The string keys are the names a script has to type; a plain GameState field can be printed only
// once it has an entry here.
void AddGameVariables(NameTable& names) {
  names["GameRunning"] = Int(&GameState::GameRunning);
  names["Paused"] = Int(&GameState::Paused);
  names["FocusPaused"] = Int(&GameState::FocusPaused);
  names["PieceType"] = Int(&GameState::PieceType);
  names["PieceRotation"] = Int(&GameState::PieceRotation);
  names["NextType"] = Int(&GameState::NextType);
  names["NextRotation"] = Int(&GameState::NextRotation);
  names["PieceCol"] = Int(&GameState::PieceCol);
  names["PieceRow"] = Int(&GameState::PieceRow);
  names["PiecePhase"] = Int(&GameState::PiecePhase);
  names["Level"] = Int(&GameState::Level);
  names["Score"] = Int(&GameState::Score);
  names["Lines"] = Int(&GameState::Lines);
  names["LinesToLevel"] = Int(&GameState::LinesToLevel);
  names["ChainLines"] = Int(&GameState::ChainLines);
  names["ClearStep"] = Int(&GameState::ClearStep);
  names["ClearRow"] = Int(&GameState::ClearRow);
  names["LastKey"] = Int(&GameState::LastKey);
  names["PauseCount"] = Int(&GameState::PauseCount);
  names["WobbleTicks"] = Int(&GameState::WobbleTicks);
  names["WobbleAxis"] = Int(&GameState::WobbleAxis);
  names["WobbleTarget"] = Int(&GameState::WobbleTarget);
  names["FillRow"] = Int(&GameState::FillRow);
  names["SequenceFrame"] = Int(&GameState::SequenceFrame);
}

// The window's caption and what is known around the program: the time, the question, the web
// address the program asked to open, and whether it has ended.
void AddApplication(NameTable& names) {
  // This key contains a dot, so PrintValue first looks for a control or part called Form1 and
  // comes to the table when neither gives a value.
  names["Form1.Caption"] = [](const Program& p, const ProgramSurroundings&) {
    return p.Form1.Caption();
  };
  // Prints whole milliseconds; duration_cast drops a fraction, so 16.7 ms would show as 16.
  names["Time"] = [](const Program&, const ProgramSurroundings& m) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(m.Time).count());
  };
  names["Question"] = [](const Program& p, const ProgramSurroundings&) {
    return FormatBool(p.Form1.QuestionOpen());
  };
  names["OpenedUrl"] = [](const Program&, const ProgramSurroundings& m) { return m.OpenedUrl; };
  names["Ended"] = [](const Program& p, const ProgramSurroundings&) {
    return FormatBool(p.Ended());
  };
}

const NameTable& Names() {
  // Built once, on the first call, and deliberately never deleted, so the reference stays valid
  // even while other static objects are being destroyed at exit.
  static const auto* names = [] {
    auto* table = new NameTable;
    AddGameVariables(*table);
    AddApplication(*table);
    return table;
  }();
  return *names;
}

// Parses "[A,B]" at the front of `text`; returns false if it is not there.
bool ParseIndexPair(std::string_view& text, int& a, int& b) {
  // The caller's view is shortened only on success, but a may already be overwritten when the
  // second number turns out bad.
  if (text.empty() || text.front() != '[') return false;
  const auto comma = text.find(',');
  const auto close = text.find(']');
  // Both marks must exist and the comma must come first, which keeps the substring lengths below
  // from going negative.
  if (comma == std::string_view::npos || close == std::string_view::npos || comma > close) {
    return false;
  }
  // from_chars skips no spaces, and the end check refuses leftovers, so "[1, 2]" and "[1x,2]" both
  // fail, as does an empty number.
  auto parse = [](std::string_view digits, int& out) {
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
  };
  if (!parse(text.substr(1, comma - 1), a) ||
      !parse(text.substr(comma + 1, close - comma - 1), b)) {
    return false;
  }
  // For "[3,12].Visible" the comma is at 2 and the bracket at 5, so a is 3, b is 12 and removing
  // six characters leaves ".Visible".
  text.remove_prefix(close + 1);
  return true;
}

constexpr std::string_view kBoardCubes = "BoardCubes";
constexpr std::string_view kPreviewCubes = "PreviewCubes";

// Expects a name that starts with one of the two cube prefixes, which PrintValue has checked:
// whatever is not a preview name is taken as a board one.
std::vector<std::string> PrintCube(const Program& program, std::string_view name) {
  const bool preview = name.starts_with(kPreviewCubes);
  std::string_view rest = name.substr(preview ? kPreviewCubes.size() : kBoardCubes.size());
  int a = 0;
  int b = 0;
  const int max_a = preview ? kMaskSize : kWellColumns;
  const int max_b = preview ? kMaskSize : kWellRows;
  // The range test must stay ahead of the lookup below, since a and b index the arrays directly.
  // Both count from 1.
  if (!ParseIndexPair(rest, a, b) || a < 1 || a > max_a || b < 1 || b > max_b) {
    throw std::invalid_argument("unknown name " + std::string(name));
  }
  const Cube& cube = preview ? *program.Form1.PreviewCubes[a][b] : *program.Form1.BoardCubes[a][b];
  std::string value;
  // What is left still has its leading dot and must match in full, so a name with no property, or
  // with text after one, is refused.
  if (rest == ".Visible") {
    value = FormatBool(cube.Visible);
  } else if (rest == ".Diffuse") {
    value = FormatVector(cube.Material.Diffuse);
  } else if (rest == ".Emission") {
    value = FormatVector(cube.Material.Emission);
  } else if (rest == ".Blending") {
    value = FormatBlending(cube.Material.BlendingMode);
  } else {
    throw std::invalid_argument("unknown name " + std::string(name));
  }
  return {std::string(name) + "=" + value};
}

// A side-panel control's value by the control's own name: `Label8.Caption`, `Image3.Visible`.
std::optional<std::string> PrintControl(const TForm1& form, std::string_view control,
                                        std::string_view property) {
  // The first label with the name settles the search: a property it lacks gives no value without
  // looking at the images, bevels or buttons.
  for (const Label* label : form.Labels()) {
    if (label->Name != control) continue;
    if (property == "Caption") return label->Caption;
    if (property == "Visible") return FormatBool(label->Visible);
    return std::nullopt;
  }
  // The generic parameter lets one loop walk three lists whose pointers all convert to Control.
  // Visible is the only property these answer to.
  const auto visible = [&](auto controls) -> std::optional<std::string> {
    for (const Control* c : controls) {
      if (c->Name == control && property == "Visible") return FormatBool(c->Visible);
    }
    return std::nullopt;
  };
  if (auto value = visible(form.Images())) return value;
  if (auto value = visible(form.Bevels())) return value;
  return visible(form.Buttons());
}

// A timer, a pivot, an overlay sprite or a view by the object's own name: `Timer4.Enabled`,
// `GLDummyCube2.RollAngle`, `GLHUDSprite3.Alpha`, `GLSceneViewer1.Width`.
std::optional<std::string> PrintPart(const TForm1& form, std::string_view part,
                                     std::string_view property) {
  // Each loop works alike: the first object whose name matches decides, and an unknown property
  // ends the search there.
  for (const Timer* timer : form.Timers()) {
    if (timer->Name() != part) continue;
    if (property == "Enabled") return FormatBool(timer->Enabled());
    if (property == "Interval") return std::to_string(timer->Interval());
    return std::nullopt;
  }
  for (const Pivot* pivot : form.Pivots()) {
    if (pivot->Name() != part) continue;
    if (property == "PitchAngle") return FormatFloat(pivot->PitchAngle());
    if (property == "RollAngle") return FormatFloat(pivot->RollAngle());
    if (property == "TurnAngle") return FormatFloat(pivot->TurnAngle());
    if (property == "Position") return FormatVector(pivot->Position);
    if (property == "Direction") return FormatVector(pivot->Direction());
    if (property == "Up") return FormatVector(pivot->Up());
    return std::nullopt;
  }
  for (const HudSprite* sprite : form.Sprites()) {
    if (sprite->Name() != part) continue;
    if (property == "Visible") return FormatBool(sprite->Visible);
    // A sprite's alpha is read from its material's diffuse colour.
    if (property == "Alpha") return FormatFloat(sprite->Material.Diffuse.a);
    return std::nullopt;
  }
  for (const SceneView& view : form.Views()) {
    const SceneViewer& viewer = *view.Viewer;
    if (viewer.Name != part) continue;
    if (property == "Width") return std::to_string(viewer.Width);
    if (property == "Height") return std::to_string(viewer.Height);
    if (property == "Visible") return FormatBool(viewer.Visible);
    return std::nullopt;
  }
  return std::nullopt;
}

// Takes the number after the prefix if it is the whole rest and within 1 to rows. With the prefix
// "Board.Row" and 20 rows, "Board.Row12" gives 12, while "Board.Row", "Board.Row0" and
// "Board.Row3x" give nothing.
std::optional<int> RowNumber(std::string_view name, std::string_view prefix, int rows) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  int row = 0;
  const auto result = std::from_chars(name.data(), name.data() + name.size(), row);
  if (result.ec != std::errc() || result.ptr != name.data() + name.size() || row < 1 ||
      row > rows) {
    return std::nullopt;
  }
  return row;
}

}  // namespace

std::vector<std::string> PrintValue(const Program& program, const ProgramSurroundings& around,
                                    std::string_view name) {
  const GameState& game = program.Game;
  // A whole grid gives one line per row, each labelled with the name that the single-row form
  // below accepts.
  if (name == "Board" || name == "PieceMask") {
    const bool board = name == "Board";
    std::vector<std::string> lines;
    for (int r = 1; r <= (board ? kBoardRows : kMaskSize); ++r) {
      lines.push_back(std::string(name) + ".Row" + std::to_string(r) + "=" +
                      (board ? BoardRow(game, r) : MaskRow(game, r)));
    }
    return lines;
  }
  // A row out of range is no error yet: the name falls through to the later lookups, which throw
  // if they do not know it either.
  if (auto row = RowNumber(name, "Board.Row", kBoardRows)) {
    return {std::string(name) + "=" + BoardRow(game, *row)};
  }
  if (auto row = RowNumber(name, "PieceMask.Row", kMaskSize)) {
    return {std::string(name) + "=" + MaskRow(game, *row)};
  }
  // The bracket is part of the test, so a bare "BoardCubes" does not reach PrintCube. Once there,
  // a bad index or property throws at once.
  if (name.starts_with(std::string(kBoardCubes) + "[") ||
      name.starts_with(std::string(kPreviewCubes) + "[")) {
    return PrintCube(program, name);
  }
  // Splits at the last dot, so the property is the final piece and the object's name may itself
  // hold dots.
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
    const std::string_view part = name.substr(0, dot);
    const std::string_view property = name.substr(dot + 1);
    std::optional<std::string> value = PrintControl(program.Form1, part, property);
    // Controls are asked before parts, so a control wins if both know the name and property.
    if (!value) value = PrintPart(program.Form1, part, property);
    if (value) return {std::string(name) + "=" + *value};
  }
  const auto& names = Names();
  // The map's transparent std::less<> lets find take the string_view without building a
  // std::string.
  const auto found = names.find(name);
  if (found == names.end()) throw std::invalid_argument("unknown name " + std::string(name));
  return {std::string(name) + "=" + found->second(program, around)};
}

}  // namespace quadrop
