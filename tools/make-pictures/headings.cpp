// The side panel's heading bars: a glassy blue bar with a word in brush capitals, and for the
// counter boxes a navy band below it.
#include <array>

#include "artwork.h"
#include "layout.h"

namespace make_pictures {
namespace {

constexpr int kWidth = 170;
constexpr int kBarHeight = 24;
constexpr int kBoxHeight = 50;

constexpr Colour kFrameBlue{0x0C12E4};
constexpr Colour kNavyBand{0x040284};
constexpr Colour kLetters{0xFBFDFC};
constexpr Colour kShadow{0x02026A};

// The bar's rows 0 to 23: the frame's blue at the top and bottom edges, light blue-violet just
// inside, darkening to the frame's blue in rows 10 to 14. Rows 7, 9 and 15 mix two neighbouring
// shades.
constexpr std::array<uint32_t, kBarHeight> kBarRows = {
    0x0C12E4,                                                    // frame
    0x848AF4, 0x7C7AF4, 0x6769EF, 0x5858EC, 0x484AEC, 0x3234EC,  // rows 1..6
    0x272AEA, 0x1C20E8, 0x1419E6,                                // rows 7..9
    0x0C12E4, 0x0C12E4, 0x0C12E4, 0x0C12E4, 0x0C12E4,            // rows 10..14
    0x1419E6, 0x1C20E8, 0x3234EC, 0x484AEC, 0x5858EC, 0x6769EF,  // rows 15..20
    0x7C7AF4, 0x848AF4,                                          // rows 21..22
    0x0C12E4,                                                    // frame
};

}  // namespace

Canvas DrawHeading(const FontFiles& fonts, const std::string& word, bool with_counter_band) {
  Canvas canvas(kWidth, with_counter_band ? kBoxHeight : kBarHeight, kNavyBand);
  for (int row = 0; row < kBarHeight; ++row) {
    canvas.FillBox({0, row, kWidth, 1}, Colour{kBarRows[row]});
  }

  // Capitals about 17 pixels tall, centred on the bar; an ogonek may hang below.
  constexpr int kEm = 26 * kDetail;
  Lettering text = DrawText(fonts.Brush, kEm, word, 4 * kDetail);
  // A slightly heavier brush than the font's, so the thin strokes hold up at this size.
  text.Shape = text.Shape.Grown(0.3 * kDetail);
  const Lettering capital = DrawText(fonts.Brush, kEm, "H", 4 * kDetail);
  const double scale = 16.0 / capital.Ink.Height;
  const double cap_top = 3.0;
  Placement placement = Centred(text, scale, kWidth / 2.0, 0);
  placement.Onto.Top = cap_top + (text.Ink.Top - capital.Ink.Top) * scale;

  canvas.Paint(Place(text.Shape.Blurred(kDetail / 2),
                     {placement.From,
                      {placement.Onto.Left + 1.0, placement.Onto.Top + 1.0, placement.Onto.Width,
                       placement.Onto.Height}},
                     canvas),
               kShadow, 0.6);
  canvas.Paint(Place(text, placement, canvas), kLetters);
  // The frame and the band last: the ogonek's shadow may reach them, and they stay whole.
  canvas.FrameBox({0, 0, kWidth, kBarHeight}, 1, kFrameBlue);
  canvas.FillBox({0, kBarHeight, kWidth, kBoxHeight - kBarHeight}, kNavyBand);
  return canvas;
}

}  // namespace make_pictures
