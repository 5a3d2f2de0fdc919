/*
 * Turns the visible controls of a window into one image of its client area. PaintClientControls
 * goes through the window's lists kind by kind and hands each control to a small painter that
 * draws on a shared Canvas; buttons go to PaintPushButton together with their focus and pushed
 * state. The overloads without a font library use the shared one.
 */
#include "render/panel/panel_painter.h"

#include <algorithm>

#include "render/panel/canvas.h"
#include "render/panel/desktop_colors.h"
#include "render/panel/push_button.h"
#include "render/pictures/pictures.h"

namespace quadrop {
namespace {

PixelRect RectOf(const Control& control) {
  return {control.Left, control.Top, control.Width, control.Height};
}

// A lowered box: top and left edges in the shadow colour, bottom and right in the highlight.
void PaintBevel(Canvas& canvas, const Bevel& bevel) {
  const PixelRect r = RectOf(bevel);
  // The shadow lines stop one pixel short, which leaves the top right and bottom left corners to
  // the highlight.
  canvas.HorizontalLine(r.X, r.Y, r.Width - 1, kButtonShadow);
  canvas.VerticalLine(r.X, r.Y, r.Height - 1, kButtonShadow);
  canvas.HorizontalLine(r.X, r.Bottom() - 1, r.Width, kButtonHighlight);
  canvas.VerticalLine(r.Right() - 1, r.Y, r.Height, kButtonHighlight);
}

void PaintImage(Canvas& canvas, const Image& image) {
  // The picture is not scaled: whatever reaches beyond the control's rectangle is cut off.
  canvas.DrawImage(PictureImage(image.Picture), image.Left, image.Top, RectOf(image));
}

void PaintLabel(Canvas& canvas, FontLibrary& fonts, const Label& label) {
  const PixelRect bounds = LabelBounds(label, fonts);
  canvas.FillRect(bounds, label.Background);
  canvas.DrawImage(fonts.Render(label.Font, label.Caption, label.Color), bounds.X, bounds.Y,
                   bounds);
}

}  // namespace

PixelRect LabelBounds(const Label& label, FontLibrary& fonts) {
  // The label's own Width and Height play no part. An empty caption gives a rectangle of width 0.
  const TextSize size = fonts.Measure(label.Font, label.Caption);
  return {label.Left, label.Top, size.Width, size.Height};
}

PixelRect LabelBounds(const Label& label) {
  return LabelBounds(label, SharedFontLibrary());
}

bool AnyControlVisible(const ClientWindow& window) {
  // (std::ranges' algorithms are missing from the browser build's C++ library.)
  const auto any_visible = [](auto controls) {
    return std::any_of(controls.begin(), controls.end(),
                       [](const Control* control) { return control->Visible; });
  };
  return any_visible(window.Bevels()) || any_visible(window.Images()) ||
         any_visible(window.Labels()) || any_visible(window.Buttons());
}

void LoadPanelFonts(std::span<const FontSpec> fonts_used, FontLibrary& fonts) {
  for (const FontSpec& font : fonts_used)
    fonts.Measure(font, "0");
}

void LoadPanelFonts(std::span<const FontSpec> fonts_used) {
  LoadPanelFonts(fonts_used, SharedFontLibrary());
}

RgbaImage PaintClientControls(const ClientWindow& window, const PanelUiState& ui,
                              FontLibrary& fonts) {
  RgbaImage image(window.ClientWidth(), window.ClientHeight());
  Canvas canvas(image);
  // The order of these loops is the stacking order: a later kind covers an earlier one where they
  // overlap.
  for (const Bevel* bevel : window.Bevels()) {
    if (bevel->Visible) PaintBevel(canvas, *bevel);
  }
  for (const Image* picture : window.Images()) {
    if (picture->Visible) PaintImage(canvas, *picture);
  }
  for (const Label* label : window.Labels()) {
    if (label->Visible) PaintLabel(canvas, fonts, *label);
  }
  for (const Button* button : window.Buttons()) {
    if (!button->Visible) continue;
    // Compared by address, so ui must point at the window's own Button objects; null matches none.
    // The focused button also gets the default button's black frame.
    const bool focused = ui.Focused == button;
    PaintPushButton(canvas, fonts, RectOf(*button), button->Caption,
                    {ui.Pushed == button, focused, focused});
  }
  return image;
}

RgbaImage PaintClientControls(const ClientWindow& window, const PanelUiState& ui) {
  return PaintClientControls(window, ui, SharedFontLibrary());
}

}  // namespace quadrop
