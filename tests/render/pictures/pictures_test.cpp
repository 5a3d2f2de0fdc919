/*
 * Checks the built-in pictures by their pixels: sizes, opacity, frames, gradients, and the place
 * and colour of the lettering. Pictures come from PictureImage as RGBA, PixelAt reduces a pixel to
 * its colour, and BoxOf and CountOf turn a colour test into a bounding box or a count that the
 * tests compare with limits. Exact colours are demanded for flat areas and frames, while lettering
 * gets ranges, so small changes of a glyph's shape can pass. The parameterized suites run the same
 * checks over a group of similar pictures.
 */
#include "render/pictures/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "game/pictures.h"

namespace quadrop {
namespace {

struct Rgb {
  int R, G, B;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Splits 0xRRGGBB into its channels: 0x0C12E4 becomes {12, 18, 228}.
Rgb Hex(uint32_t hex) {
  return {static_cast<int>(hex >> 16) & 0xFF, static_cast<int>(hex >> 8) & 0xFF,
          static_cast<int>(hex) & 0xFF};
}

// Alpha is dropped here, so colour tests cannot notice a transparent pixel; PictureSizeTest checks
// opacity separately.
Rgb PixelAt(const RgbaImage& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

// Builds a test name from the file name up to its first dot, with '-' turned into '_' because
// googletest rejects dashes in parameter names: "a-b.png" gives "a_b". Without a dot, find returns
// npos and the whole name is used.
std::string NameOf(Picture picture) {
  std::string name;
  for (char c : picture.File.substr(0, picture.File.find('.')))
    name += c == '-' ? '_' : c;
  return name.empty() ? "none" : name;
}

// googletest finds this by argument-dependent lookup and prints colours as hex in failure
// messages. The buffer holds exactly '#', six digits and the terminating zero, which is enough
// while each channel stays within 0 to 255.
void PrintTo(const Rgb& c, std::ostream* os) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R, c.G, c.B);
  *os << text;
}

int Brightness(const Rgb& c) {
  return c.R + c.G + c.B;
}

// The smallest box around the pixels that pass `test`; Right and Bottom are inclusive.
struct Box {
  // The starting values lie beyond any pixel, so the first match sets all four sides. If nothing
  // matches, Right stays at -1, which is what Empty() looks for; check that before using the
  // sides.
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  bool Empty() const { return Right < 0; }
};

// A negative `rows` scans the full height; otherwise only the first `rows` rows are read, and the
// image must have that many.
template <typename Test>
Box BoxOf(const RgbaImage& image, Test test, int rows = -1) {
  Box box;
  for (int y = 0; y < (rows < 0 ? image.Height : rows); ++y) {
    for (int x = 0; x < image.Width; ++x) {
      if (!test(PixelAt(image, x, y))) continue;
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x);
      box.Top = std::min(box.Top, y);
      box.Bottom = std::max(box.Bottom, y);
    }
  }
  return box;
}

template <typename Test>
int CountOf(const RgbaImage& image, Test test) {
  int count = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x)
      count += test(PixelAt(image, x, y)) ? 1 : 0;
  }
  return count;
}

TEST(PictureImageTest, NoneIsEmpty) {
  const RgbaImage& image = PictureImage(Picture{});
  EXPECT_EQ(image.Width, 0);
  EXPECT_EQ(image.Height, 0);
  EXPECT_TRUE(image.Pixels.empty());
}

struct SizeCase {
  Picture Id;
  int Width;
  int Height;
};

class PictureSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeTest, DecodesOpaqueAtItsSize) {
  const RgbaImage& image = PictureImage(GetParam().Id);
  ASSERT_EQ(image.Width, GetParam().Width);
  ASSERT_EQ(image.Height, GetParam().Height);
  // Four bytes a pixel: a 512 by 96 picture needs 196608. The loop below relies on this when it
  // steps through the alpha bytes at 3, 7, 11 and so on, and i / 4 turns the offset back into a
  // pixel index.
  ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height * 4);
  for (size_t i = 3; i < image.Pixels.size(); i += 4)
    ASSERT_EQ(image.Pixels[i], 255) << i / 4;
}

TEST_P(PictureSizeTest, DecodesOnceAndKeepsItsPixels) {
  // Comparing addresses, not contents, shows that a repeated call returns the same object, so a
  // reference from an earlier call still refers to the current picture.
  EXPECT_EQ(&PictureImage(GetParam().Id), &PictureImage(GetParam().Id));
}

// The names come from the file names and must be unique within the suite, so two pictures here
// cannot share a stem.
INSTANTIATE_TEST_SUITE_P(
    AllPictures, PictureSizeTest,
    testing::Values(SizeCase{kPauseBanner, 512, 96}, SizeCase{kGameOverBanner, 540, 96},
                    SizeCase{kBlack, 16, 16}, SizeCase{kAuthorCredit, 570, 260},
                    SizeCase{kLibraryCredit, 200, 82}, SizeCase{kTitleSplash, 512, 151},
                    SizeCase{kPanelTitle, 170, 50}, SizeCase{kHeadingNext, 170, 24},
                    SizeCase{kHeadingLevel, 170, 50}, SizeCase{kHeadingLines, 170, 50},
                    SizeCase{kHeadingPoints, 170, 50}),
    [](const auto& info) { return NameOf(info.param.Id); });

TEST(ApplicationIconTest, IsTheInstalledIconsPicture) {
  const RgbaImage icon = ApplicationIcon();
  ASSERT_EQ(icon.Width, 64);
  ASSERT_EQ(icon.Height, 64);
  // The Q in its blue square: a blue corner and a white stroke somewhere, not the panel's black.
  const Rgb corner = PixelAt(icon, 1, 1);
  // In black or any grey the channels are equal, so more blue than red is enough to rule those
  // out.
  EXPECT_GT(corner.B, corner.R);
  bool white = false;
  for (int y = 0; y < 64 && !white; ++y) {
    for (int x = 0; x < 64 && !white; ++x)
      white = PixelAt(icon, x, y) == Rgb{255, 255, 255};
  }
  EXPECT_TRUE(white);
}

TEST(PictureFilesTest, EveryPictureOfTheGameIsBuiltInAndItsOwn) {
  for (const Picture& picture : kGamePictures) {
    EXPECT_GT(PictureImage(picture).Width, 0) << picture.File;
    // Each entry is counted in its own list: 1 means it matched itself alone, and 2 would mean
    // that the picture is listed twice.
    const auto count = std::count(kGamePictures.begin(), kGamePictures.end(), picture);
    EXPECT_EQ(count, 1) << picture.File;
  }
}

// --- The heading bars of the side panel ---

constexpr int kBarHeight = 24;
const Rgb kFrameBlue = Hex(0x0C12E4);
const Rgb kLetterWhite = Hex(0xFBFDFC);

// WithBand marks the pictures that go on below the 24-row bar; at 50 rows they have a band of 26.
struct HeadingCase {
  Picture Id;
  bool WithBand;
};

class HeadingTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingTest, BarHasAOnePixelFrameOfBrightBlue) {
  const RgbaImage& image = PictureImage(GetParam().Id);
  for (int x = 0; x < image.Width; ++x) {
    EXPECT_EQ(PixelAt(image, x, 0), kFrameBlue) << "top, column " << x;
    // The bar's bottom is row 23, not the image's last row, because the counter headings continue
    // below it.
    EXPECT_EQ(PixelAt(image, x, kBarHeight - 1), kFrameBlue) << "bottom, column " << x;
  }
  for (int y = 0; y < kBarHeight; ++y) {
    EXPECT_EQ(PixelAt(image, 0, y), kFrameBlue) << "left, row " << y;
    EXPECT_EQ(PixelAt(image, image.Width - 1, y), kFrameBlue) << "right, row " << y;
  }
}

TEST_P(HeadingTest, GradientIsLightAtTheEdgesAndFrameBlueInTheMiddle) {
  const RgbaImage& image = PictureImage(GetParam().Id);
  // Columns near the ends, clear of the centred word.
  for (int x : {1, 5, 12, image.Width - 13, image.Width - 2}) {
    EXPECT_EQ(PixelAt(image, x, 1), Hex(0x848AF4)) << "column " << x;
    EXPECT_EQ(PixelAt(image, x, 22), Hex(0x848AF4)) << "column " << x;
    EXPECT_EQ(PixelAt(image, x, 2), Hex(0x7C7AF4)) << "column " << x;
    EXPECT_EQ(PixelAt(image, x, 21), Hex(0x7C7AF4)) << "column " << x;
    for (int y = 10; y <= 14; ++y)
      EXPECT_EQ(PixelAt(image, x, y), kFrameBlue) << x << ", " << y;
    // It darkens steadily towards the middle from both edges.
    for (int y = 2; y <= 10; ++y) {
      // Equal neighbours are allowed, since a gradient this short may repeat a colour on adjacent
      // rows.
      EXPECT_LE(Brightness(PixelAt(image, x, y)), Brightness(PixelAt(image, x, y - 1))) << y;
    }
    for (int y = 14; y <= 21; ++y) {
      EXPECT_LE(Brightness(PixelAt(image, x, y)), Brightness(PixelAt(image, x, y + 1))) << y;
    }
    // Every row of the gradient is one of the bar's blues: no stray colours.
    for (int y = 1; y <= 22; ++y) {
      const Rgb c = PixelAt(image, x, y);
      EXPECT_GT(c.B, 0xE0) << x << ", " << y;
      EXPECT_LT(c.R, c.B) << x << ", " << y;
    }
  }
}

TEST_P(HeadingTest, WordIsCentredInWhiteBrushCapitals) {
  const RgbaImage& image = PictureImage(GetParam().Id);
  // Only exact letter white counts, so blended edge pixels do not widen the box, and the row limit
  // keeps the search within the bar.
  const Box letters = BoxOf(
      image, [](Rgb c) { return c == kLetterWhite; }, kBarHeight);
  ASSERT_FALSE(letters.Empty());
  // Inside the frame, and about 17 to 21 pixels tall with an ogonek or a shadow's worth of slack.
  EXPECT_GE(letters.Top, 1);
  EXPECT_LE(letters.Bottom, kBarHeight - 2);
  EXPECT_GE(letters.Bottom - letters.Top + 1, 13);
  EXPECT_LE(letters.Bottom - letters.Top + 1, 21);
  // The sum of the two sides is twice the centre, which avoids half pixels. In a 170-pixel picture
  // a centred word gives 169, and the tolerance of 8 lets it sit 4 pixels off.
  const int centre_twice = letters.Left + letters.Right;
  EXPECT_NEAR(centre_twice, image.Width - 1, 8) << letters.Left << ".." << letters.Right;
  EXPECT_GE(CountOf(image, [](Rgb c) { return c == kLetterWhite; }), 60);
}

TEST_P(HeadingTest, CounterBoxesHaveAPlainNavyBandBelowTheBar) {
  const RgbaImage& image = PictureImage(GetParam().Id);
  // A heading without a band must end with the bar, so its height is the whole check.
  if (!GetParam().WithBand) {
    EXPECT_EQ(image.Height, kBarHeight);
    return;
  }
  for (int y = kBarHeight; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      ASSERT_EQ(PixelAt(image, x, y), Hex(0x040284)) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllHeadings, HeadingTest,
                         testing::Values(HeadingCase{kHeadingNext, false},
                                         HeadingCase{kHeadingLevel, true},
                                         HeadingCase{kHeadingLines, true},
                                         HeadingCase{kHeadingPoints, true}),
                         [](const auto& info) { return NameOf(info.param.Id); });

// Compares each pair once, over the bar's rows alone, because the first heading has no rows beyond
// them. All four must be equally wide, as first.Width bounds the reads from both.
TEST(HeadingWordsTest, EachBarShowsADifferentWord) {
  const Picture headings[] = {kHeadingNext, kHeadingLevel, kHeadingLines, kHeadingPoints};
  for (size_t a = 0; a < std::size(headings); ++a) {
    for (size_t b = a + 1; b < std::size(headings); ++b) {
      const RgbaImage& first = PictureImage(headings[a]);
      const RgbaImage& second = PictureImage(headings[b]);
      bool differ = false;
      for (int y = 0; y < kBarHeight && !differ; ++y) {
        for (int x = 0; x < first.Width && !differ; ++x) {
          differ = !(PixelAt(first, x, y) == PixelAt(second, x, y));
        }
      }
      EXPECT_TRUE(differ) << a << " and " << b;
    }
  }
}

// --- The other pictures ---

TEST(BlackPictureTest, IsAllBlack) {
  const RgbaImage& image = PictureImage(kBlack);
  // The count equals the picture's full area, so a single pixel of another colour fails.
  EXPECT_EQ(CountOf(image, [](Rgb c) { return c == Rgb{0, 0, 0}; }), 16 * 16);
}

// The limits, 64 to 192, keep black and white from passing as grey, although their channels are
// equal too.
bool IsGrey(Rgb c) {
  return c.R == c.G && c.G == c.B && c.R >= 0x40 && c.R <= 0xC0;
}
bool IsWhite(Rgb c) {
  return c == Rgb{255, 255, 255};
}
bool IsBlack(Rgb c) {
  return c == Rgb{0, 0, 0};
}

class BannerTest : public testing::TestWithParam<Picture> {};

TEST_P(BannerTest, IsBlackLetteringOnWhiteInsideAGreyFrame) {
  const RgbaImage& image = PictureImage(GetParam());
  for (int x = 0; x < image.Width; ++x) {
    EXPECT_TRUE(IsGrey(PixelAt(image, x, 0))) << "top, column " << x;
    EXPECT_TRUE(IsGrey(PixelAt(image, x, image.Height - 1))) << "bottom, column " << x;
  }
  for (int y = 0; y < image.Height; ++y) {
    EXPECT_TRUE(IsGrey(PixelAt(image, 0, y))) << "left, row " << y;
    EXPECT_TRUE(IsGrey(PixelAt(image, image.Width - 1, y))) << "right, row " << y;
  }
  // White inside the frame, beside the words.
  for (int y = 12; y < image.Height - 12; ++y) {
    EXPECT_TRUE(IsWhite(PixelAt(image, 12, y))) << "row " << y;
    EXPECT_TRUE(IsWhite(PixelAt(image, image.Width - 13, y))) << "row " << y;
  }
  const Box ink = BoxOf(image, IsBlack);
  ASSERT_FALSE(ink.Empty());
  // Both sums are doubled centres, so 24 allows the lettering to lie 12 pixels off the middle
  // either way.
  EXPECT_NEAR(ink.Left + ink.Right, image.Width - 1, 24);
  EXPECT_NEAR(ink.Top + ink.Bottom, image.Height - 1, 24);
  EXPECT_GE(ink.Bottom - ink.Top, 40) << "large lettering";
  EXPECT_GE(ink.Right - ink.Left, image.Width / 3);
}

INSTANTIATE_TEST_SUITE_P(Banners, BannerTest, testing::Values(kPauseBanner, kGameOverBanner),
                         [](const auto& info) { return NameOf(info.param); });

TEST(TitleSplashTest, IsWhiteScriptWithABlueOutlineOnBlack) {
  const RgbaImage& image = PictureImage(kTitleSplash);
  for (int x = 0; x < image.Width; ++x) {
    EXPECT_TRUE(IsBlack(PixelAt(image, x, 0))) << x;
    EXPECT_TRUE(IsBlack(PixelAt(image, x, image.Height - 1))) << x;
  }
  for (int y = 0; y < image.Height; ++y) {
    EXPECT_TRUE(IsBlack(PixelAt(image, 0, y))) << y;
    EXPECT_TRUE(IsBlack(PixelAt(image, image.Width - 1, y))) << y;
  }
  const Box white = BoxOf(image, IsWhite);
  ASSERT_FALSE(white.Empty());
  EXPECT_GE(white.Right - white.Left, image.Width / 2) << "large";
  // Blue has to exceed red by more than 96, which white can never do, so the letters themselves
  // stay out of this box.
  const Box blue = BoxOf(image, [](Rgb c) { return c.B >= 0xC0 && c.B > c.R + 0x60; });
  ASSERT_FALSE(blue.Empty());
  // The outline surrounds the white letters.
  EXPECT_LT(blue.Left, white.Left);
  // Strict comparisons require the outline to reach at least one pixel past the letters on every
  // side.
  EXPECT_GT(blue.Right, white.Right);
  EXPECT_LT(blue.Top, white.Top);
  EXPECT_GT(blue.Bottom, white.Bottom);
}

TEST(PanelTitleTest, NameFillsItsBoxOnTheTitleBlack) {
  const RgbaImage& image = PictureImage(kPanelTitle);
  const Rgb background = Hex(0x040205);
  // The background is a near-black, so ink is whatever differs from that exact colour; comparing
  // with pure black would make the whole picture ink. The box expected below is 164 by 39 pixels.
  const Box ink = BoxOf(image, [&](Rgb c) { return !(c == background); });
  EXPECT_EQ(ink.Left, 3);
  EXPECT_EQ(ink.Right, 166);
  EXPECT_EQ(ink.Top, 5);
  EXPECT_EQ(ink.Bottom, 43);
  EXPECT_GE(CountOf(image, IsWhite), 150);
  // A dark-blue fringe along the strokes, not a grey one.
  EXPECT_GE(CountOf(image, [](Rgb c) { return c.B > 0x40 && c.B > c.R + 0x30 && c.R < 0x80; }), 40);
}

TEST(AuthorCreditTest, IsWhiteLetteringInAWhiteFrameOnBlack) {
  const RgbaImage& image = PictureImage(kAuthorCredit);
  // Naming std::pair in the first element fixes the list's type, so the others can be plain
  // braces. The corners are those of a 570 by 260 picture, and the last two points lie just inside
  // the left and top edges, outside the frame.
  for (auto [x, y] : {std::pair{0, 0}, {569, 0}, {0, 259}, {569, 259}, {5, 130}, {285, 5}}) {
    EXPECT_TRUE(IsBlack(PixelAt(image, x, y))) << x << ", " << y;
  }
  // The frame: white on all four sides, through the middle of each side.
  const Box frame = BoxOf(image, IsWhite);
  EXPECT_TRUE(IsWhite(PixelAt(image, frame.Left, 130)));
  EXPECT_TRUE(IsWhite(PixelAt(image, frame.Right, 130)));
  EXPECT_TRUE(IsWhite(PixelAt(image, 285, frame.Top)));
  EXPECT_TRUE(IsWhite(PixelAt(image, 285, frame.Bottom)));
  EXPECT_LE(frame.Left, 20);
  EXPECT_GE(frame.Right, 549);
  // Large white letters inside the frame.
  EXPECT_GE(CountOf(image, IsWhite), 6000);
  // The web address below them, in a link colour, underlined by a long straight line.
  const auto is_link = [](Rgb c) { return c.B > 0xC0 && c.B > c.R + 0x60; };
  const Box link = BoxOf(image, is_link);
  ASSERT_FALSE(link.Empty());
  EXPECT_GT(link.Top, 150);
  int underline = 0;
  // Counts link-coloured pixels along the lowest row of the link's box. Letters alone would leave
  // gaps there, while an underline fills it: a box 200 pixels across needs at least 180.
  for (int x = link.Left; x <= link.Right; ++x)
    underline += is_link(PixelAt(image, x, link.Bottom));
  EXPECT_GE(underline, (link.Right - link.Left) * 9 / 10);
}

TEST(LibraryCreditTest, IsAnOrangeLogoOnBlack) {
  const RgbaImage& image = PictureImage(kLibraryCredit);
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 81}, {199, 81}}) {
    EXPECT_TRUE(IsBlack(PixelAt(image, x, y))) << x << ", " << y;
  }
  const auto is_orange = [](Rgb c) { return c.R > 0xE0 && c.G > 0x60 && c.G < 0xC0 && c.B < 0x70; };
  const Box logo = BoxOf(image, is_orange);
  ASSERT_FALSE(logo.Empty());
  EXPECT_GE(logo.Right - logo.Left, 150);
  // "based on:" above it, in a light neutral colour.
  const Box caption = BoxOf(image, [](Rgb c) { return c.R > 0x90 && c.R == c.G && c.G == c.B; });
  ASSERT_FALSE(caption.Empty());
  // Bottom is inclusive, so the caption may run into at most the first 8 rows of the logo's box,
  // as when a tall letter of the logo rises beside it.
  EXPECT_LT(caption.Bottom, logo.Top + 8);
}

}  // namespace
}  // namespace quadrop
