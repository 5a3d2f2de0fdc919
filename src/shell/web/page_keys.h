#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "shell/pad_reading.h"
#include "shell/session.h"

namespace quadrop {

// The window's key for a KeyboardEvent.code of the page ("ArrowLeft", "Tab", "KeyS", "Digit1",
// "NumpadEnter"); none for a key the game does not use, which stays the browser's.
std::optional<WindowKeyPress> KeyOfCode(std::string_view code);

// The pointer's doing for a mouse event's type of the page ("mousedown", "mousemove", "mouseup",
// "mouseleave"); none for any other.
std::optional<PointerAction> PointerActionOf(std::string_view type);

// A game pad as the Gamepad API's standard layout reports it: `pressed` has bit i set for a
// pressed button i (8 Back, 9 Start, 12 to 15 the D-pad's up, down, left and right), and the left
// stick is axes 0 and 1.
PadReading StandardPadReading(uint32_t pressed, double x, double y);

// The arrow of the touch screen's pad named `name` ("left", "right", "up", "down").
std::optional<WindowKey> TouchArrowOf(std::string_view name);

}  // namespace quadrop
