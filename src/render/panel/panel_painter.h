#pragma once

#include "app/form1.h"
#include "platform/rgba_image.h"
#include "render/panel/font_library.h"
#include "render/panel/panel_ui_state.h"
#include "render/panel/pixel_rect.h"

namespace quadrop {

inline constexpr int kClientWidth = 800;
inline constexpr int kClientHeight = 600;

// Paints every visible control of the main window into an 800 x 600 image, transparent where no
// control is: bevels, then pictures, then labels, then the two buttons. The 3D views are not
// painted; they are drawn over this image.
RgbaImage PaintClientControls(const TForm1& form, const PanelUiState& ui, FontLibrary& fonts);
RgbaImage PaintClientControls(const TForm1& form, const PanelUiState& ui);

// Whether any control of the panel is shown; while none is, there is nothing to paint.
bool AnyControlVisible(const TForm1& form);

// Opens every font the labels of the panel use, so that a missing font is reported before the
// window shows. Throws std::runtime_error when no usable font is found.
void LoadPanelFonts(const TForm1& form, FontLibrary& fonts);
void LoadPanelFonts(const TForm1& form);

// Where a label is drawn: its text decides its size.
PixelRect LabelBounds(const Label& label, FontLibrary& fonts);
PixelRect LabelBounds(const Label& label);

}  // namespace quadrop
