#pragma once

#include "core/controls.h"

namespace quadrop {

// The desktop's system colours that the buttons, bevels and the question box are drawn in.
inline constexpr PanelColor kButtonFace = 0xD4D0C8;
inline constexpr PanelColor kButtonHighlight = 0xFFFFFF;
inline constexpr PanelColor kButtonLight = 0xD4D0C8;
inline constexpr PanelColor kButtonShadow = 0x808080;
inline constexpr PanelColor kButtonDarkShadow = 0x404040;
inline constexpr PanelColor kButtonText = 0x000000;
inline constexpr PanelColor kWindowFrame = 0x000000;
inline constexpr PanelColor kActiveCaptionLeft = 0x0A246A;
inline constexpr PanelColor kActiveCaptionRight = 0xA6CAF0;
inline constexpr PanelColor kCaptionText = 0xFFFFFF;

}  // namespace quadrop
