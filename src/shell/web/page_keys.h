#pragma once

#include <optional>
#include <string_view>

#include "shell/session.h"

namespace quadrop {

// The window's key for a KeyboardEvent.code of the page ("ArrowLeft", "Tab", "KeyS", "Digit1",
// "NumpadEnter"); none for a key the game does not use, which stays the browser's.
std::optional<WindowKeyPress> KeyOfCode(std::string_view code);

// The pointer's doing for a mouse event's type of the page ("mousedown", "mousemove", "mouseup",
// "mouseleave"); none for any other.
std::optional<PointerAction> PointerActionOf(std::string_view type);

}  // namespace quadrop
