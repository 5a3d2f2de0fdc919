#pragma once

#include <string_view>

#include "render/panel/canvas.h"
#include "render/panel/font_library.h"

namespace quadrop {

struct PushButtonLook {
  bool Pushed = false;   // the mouse (or Space) holds it down
  bool Focused = false;  // it has the keyboard focus: focus rectangle
  bool Default = false;  // Enter would press it: the black outer frame
};

// The desktop's push button: a raised face that sinks in while held down, its caption centred,
// the accelerator letter underlined.
void PaintPushButton(Canvas& canvas, FontLibrary& fonts, const PixelRect& rect,
                     std::string_view caption, const PushButtonLook& look);

// The font of the window's buttons and of the question box.
inline const FontSpec kDesktopFont{"Tahoma", 11, false, false};

}  // namespace quadrop
