#include "render/panel/panel_painter.h"

#include <algorithm>
#include <array>

#include "render/panel/canvas.h"
#include "render/panel/desktop_colors.h"
#include "render/panel/push_button.h"
#include "render/pictures/pictures.h"

namespace quadrop {
namespace {

// The side panel's controls by kind, each kind in the order it is drawn.
constexpr std::array<Bevel TForm1::*, 4> kBevels{&TForm1::Bevel1, &TForm1::Bevel2, &TForm1::Bevel3,
                                                 &TForm1::Bevel4};
constexpr std::array<Image TForm1::*, 5> kImages{&TForm1::Image5, &TForm1::Image4, &TForm1::Image1,
                                                 &TForm1::Image2, &TForm1::Image3};
constexpr std::array<Label TForm1::*, 6> kLabels{&TForm1::Label11, &TForm1::Label4,
                                                 &TForm1::Label6,  &TForm1::Label8,
                                                 &TForm1::Label10, &TForm1::Label9};

struct ButtonEntry {
  Button TForm1::*Control;
  PanelButton Id;
};
constexpr std::array<ButtonEntry, 2> kButtons{{
    {&TForm1::Button1, PanelButton::Start},
    {&TForm1::Button6, PanelButton::Pause},
}};

PixelRect RectOf(const Control& control) {
  return {control.Left, control.Top, control.Width, control.Height};
}

// A lowered box: top and left edges in the shadow colour, bottom and right in the highlight.
void PaintBevel(Canvas& canvas, const Bevel& bevel) {
  const PixelRect r = RectOf(bevel);
  canvas.HorizontalLine(r.X, r.Y, r.Width - 1, kButtonShadow);
  canvas.VerticalLine(r.X, r.Y, r.Height - 1, kButtonShadow);
  canvas.HorizontalLine(r.X, r.Bottom() - 1, r.Width, kButtonHighlight);
  canvas.VerticalLine(r.Right() - 1, r.Y, r.Height, kButtonHighlight);
}

void PaintImage(Canvas& canvas, const Image& image) {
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
  const TextSize size = fonts.Measure(label.Font, label.Caption);
  return {label.Left, label.Top, size.Width, size.Height};
}

PixelRect LabelBounds(const Label& label) {
  return LabelBounds(label, SharedFontLibrary());
}

bool AnyControlVisible(const TForm1& form) {
  const auto visible = [&form](auto member) { return (form.*member).Visible; };
  return std::any_of(kBevels.begin(), kBevels.end(), visible) ||
         std::any_of(kImages.begin(), kImages.end(), visible) ||
         std::any_of(kLabels.begin(), kLabels.end(), visible) ||
         std::any_of(kButtons.begin(), kButtons.end(),
                     [&form](const ButtonEntry& entry) { return (form.*entry.Control).Visible; });
}

void LoadPanelFonts(const TForm1& form, FontLibrary& fonts) {
  for (auto member : kLabels)
    fonts.Measure((form.*member).Font, (form.*member).Caption);
}

void LoadPanelFonts(const TForm1& form) {
  LoadPanelFonts(form, SharedFontLibrary());
}

RgbaImage PaintClientControls(const TForm1& form, const PanelUiState& ui, FontLibrary& fonts) {
  RgbaImage image(kClientWidth, kClientHeight);
  Canvas canvas(image);
  for (auto member : kBevels) {
    if ((form.*member).Visible) PaintBevel(canvas, form.*member);
  }
  for (auto member : kImages) {
    if ((form.*member).Visible) PaintImage(canvas, form.*member);
  }
  for (auto member : kLabels) {
    if ((form.*member).Visible) PaintLabel(canvas, fonts, form.*member);
  }
  for (const ButtonEntry& entry : kButtons) {
    const Button& button = form.*entry.Control;
    if (!button.Visible) continue;
    const bool focused = ui.Focused == entry.Id;
    PaintPushButton(canvas, fonts, RectOf(button), button.Caption,
                    {ui.Pushed == entry.Id, focused, focused});
  }
  return image;
}

RgbaImage PaintClientControls(const TForm1& form, const PanelUiState& ui) {
  return PaintClientControls(form, ui, SharedFontLibrary());
}

}  // namespace quadrop
