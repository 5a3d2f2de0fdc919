#include "shell/web/page_keys.h"

#include <array>
#include <utility>

namespace quadrop {
namespace {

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

}  // namespace quadrop
