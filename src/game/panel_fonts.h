#pragma once

#include <array>

#include "core/controls.h"

namespace quadrop {

// The fonts of the side panel's labels. The window opens them all before it shows, so that a
// missing font is reported at once.
inline const FontSpec kBetaFont{"Tahoma", 13, true, false};
inline const FontSpec kCounterFont{"Courier New", 19, true, false};
inline const FontSpec kCreditFont{"Arial", 19, true, false};
inline const FontSpec kWebAddressFont{"Tahoma", 16, true, true};
inline const std::array<FontSpec, 4> kPanelFonts{kBetaFont, kCounterFont, kCreditFont,
                                                 kWebAddressFont};

}  // namespace quadrop
