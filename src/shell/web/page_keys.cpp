/*
 * Translates what the page reports, as strings and raw pad numbers, into the values the session
 * works with. The name lookups are exact and case-sensitive scans of small constant tables, and an
 * unknown name yields nullopt, on which PageLoop drops the event or leaves the key to the browser.
 * Nothing here keeps state, so calls may come in any order.
 */
#include "shell/web/page_keys.h"

#include <array>
#include <utility>

namespace quadrop {
namespace {

// The size must match the rows: a spare slot would hold an empty name, which an empty code would
// then match.
constexpr std::array<std::pair<std::string_view, WindowKey>, 9> kNamedKeys{{
    {"ArrowLeft", WindowKey::Left},
    {"ArrowRight", WindowKey::Right},
    {"ArrowUp", WindowKey::Up},
    {"ArrowDown", WindowKey::Down},
    {"Tab", WindowKey::Tab},
    {"Space", WindowKey::Space},
    {"Enter", WindowKey::Enter},
    {"NumpadEnter", WindowKey::Enter},
    {"Escape", WindowKey::Escape},
}};

constexpr std::array<std::pair<std::string_view, PointerAction>, 4> kPointerTypes{{
    {"mousemove", PointerAction::Move},
    {"mousedown", PointerAction::Down},
    {"mouseup", PointerAction::Up},
    {"mouseleave", PointerAction::Leave},
}};

}  // namespace

std::optional<WindowKeyPress> KeyOfCode(std::string_view code) {
  for (const auto& [name, key] : kNamedKeys) {
    if (name == code) return WindowKeyPress{key};
  }
  // "KeyA" ... "KeyZ" and "Digit0" ... "Digit9": the key that types the character.
  const auto typed = [code](std::string_view prefix, char first, char last) {
    // The length test comes first, so back() never reads an empty code; it also turns away "Key"
    // and "Digit10".
    return code.size() == prefix.size() + 1 && code.starts_with(prefix) && code.back() >= first &&
           code.back() <= last;
  };
  if (typed("Key", 'A', 'Z') || typed("Digit", '0', '9')) return KeyOfCharacter(code.back());
  return std::nullopt;
}

std::optional<PointerAction> PointerActionOf(std::string_view type) {
  for (const auto& [name, action] : kPointerTypes) {
    if (name == type) return action;
  }
  return std::nullopt;
}

PadReading StandardPadReading(uint32_t pressed, double x, double y) {
  // With `pressed` 0x4200, bits 14 and 9 are set: D-pad left and Start.
  const auto button = [pressed](int index) { return (pressed & (1u << index)) != 0; };
  return {.DpadLeft = button(14),
          .DpadRight = button(15),
          .DpadUp = button(12),
          .DpadDown = button(13),
          .StickX = x,
          .StickY = y,
          .Start = button(9),
          .Back = button(8)};
}

std::optional<WindowKey> TouchArrowOf(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, WindowKey>, 4> kArrows{{
      {"left", WindowKey::Left},
      {"right", WindowKey::Right},
      {"up", WindowKey::Up},
      {"down", WindowKey::Down},
  }};
  for (const auto& [arrow_name, arrow] : kArrows) {
    if (arrow_name == name) return arrow;
  }
  return std::nullopt;
}

}  // namespace quadrop
