// The banners shown over the playfield ("PAUZA", "KONIEC GRY") and the plain black fade picture.
#include "artwork.h"
#include "layout.h"

namespace make_pictures {
namespace {

constexpr int kBannerHeight = 96;
constexpr Colour kPaper{0xFFFFFF};
constexpr Colour kInk{0x000000};
constexpr Colour kInkShadow{0xB8B8B8};
constexpr Colour kFrameOuter{0x5C5C5C};
constexpr Colour kFrame{0x9A9A9A};
constexpr Colour kFrameInner{0x6E6E6E};

// Black brush capitals on white inside a grey frame.
Canvas DrawBanner(const FontFiles& fonts, int width, const std::string& words) {
  Canvas canvas(width, kBannerHeight, kPaper);
  const PixelBox whole{0, 0, width, kBannerHeight};
  canvas.FrameBox(whole, 7, kFrame);
  canvas.FrameBox(whole, 1, kFrameOuter);
  canvas.FrameBox({6, 6, width - 12, kBannerHeight - 12}, 1, kFrameInner);

  Lettering text = DrawText(fonts.Brush, 72 * kDetail, words, 6 * kDetail);
  // A fuller brush stroke than the font's own.
  text.Shape = text.Shape.Grown(0.5 * kDetail);
  const Lettering capital = DrawText(fonts.Brush, 72 * kDetail, "H", 6 * kDetail);
  const double scale = 54.0 / capital.Ink.Height;
  // Centre the capitals, not the flourishes, on the banner.
  const double caps_centre = (capital.Ink.Top + capital.Ink.Height / 2.0 - text.Ink.Top) * scale;
  Placement placement = Centred(text, scale, width / 2.0, 0);
  placement.Onto.Top = kBannerHeight / 2.0 - caps_centre;

  Placement shadow = placement;
  shadow.Onto.Left += 3;
  shadow.Onto.Top += 3;
  canvas.Paint(Place(text.Shape.Blurred(kDetail), shadow, canvas), kInkShadow);
  canvas.Paint(Place(text, placement, canvas), kInk);
  return canvas;
}

}  // namespace

Canvas DrawPauseBanner(const FontFiles& fonts) {
  return DrawBanner(fonts, 512, "PAUZA");
}

Canvas DrawGameOverBanner(const FontFiles& fonts) {
  return DrawBanner(fonts, 540, "KONIEC GRY");
}

Canvas DrawBlack() {
  return Canvas(16, 16, Colour{0x000000});
}

}  // namespace make_pictures
