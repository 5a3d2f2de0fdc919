#pragma once

#include <span>

#include "core/client_window.h"
#include "core/pixel_rect.h"
#include "core/rgba_image.h"
#include "render/panel/font_library.h"
#include "render/panel/panel_ui_state.h"

namespace quadrop {

// Paints every visible control of a window into an image of its client area, transparent where no
// control is: bevels, then pictures, then labels, then the buttons. The 3D views are not
// painted; they are drawn over this image.
RgbaImage PaintClientControls(const ClientWindow& window, const PanelUiState& ui,
                              FontLibrary& fonts);
RgbaImage PaintClientControls(const ClientWindow& window, const PanelUiState& ui);

// Whether any control of the panel is shown; while none is, there is nothing to paint.
bool AnyControlVisible(const ClientWindow& window);

// Opens the fonts the panel's labels use, so that a missing font is reported before the window
// shows. Throws std::runtime_error when no usable font is found.
void LoadPanelFonts(std::span<const FontSpec> fonts_used, FontLibrary& fonts);
void LoadPanelFonts(std::span<const FontSpec> fonts_used);

// Where a label is drawn: its text decides its size.
PixelRect LabelBounds(const Label& label, FontLibrary& fonts);
PixelRect LabelBounds(const Label& label);

}  // namespace quadrop
