// Overlay pictures over the playfield view: where they lie, how their alpha blends them, and how
// the intro's pictures stack.
#include <gtest/gtest.h>

#include "game/pictures.h"

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "lab_scene.h"
#include "render/pictures/pictures.h"
#include "render_fixture.h"

namespace quadrop::testing {
namespace {

// Checks overlay sprites by working out each expected pixel on the CPU and comparing it with a
// drawn frame. PictureAt stretches a sprite's picture over the rectangle from CoverOf and samples
// it through Sample, Mix blends that over whatever lies beneath, and AreaMatches walks the pixels.
// The RenderFixture tests first advance the virtual clock to the intro or past its end, then set
// sprite visibility and alpha directly before calling Draw. The placement test uses a small
// LabScene instead.
Rgb Texel(const RgbaImage& picture, int x, int y) {
  return PixelAt(picture, std::clamp(x, 0, picture.Width - 1),
                 std::clamp(y, 0, picture.Height - 1));
}

// The picture sampled at (u, v) in 0..1 with linear filtering, clamped at its edges.
Rgb Sample(const RgbaImage& picture, double u, double v) {
  // Texel centres lie at half-integers, hence the shift: in a picture 4 wide, u = 0.5 gives tx =
  // 1.5, an equal mix of texels 1 and 2.
  const double tx = u * picture.Width - 0.5;
  const double ty = v * picture.Height - 0.5;
  // Floor, not a plain cast: near the left edge tx falls to about -0.5, which must give x0 = -1
  // and a weight of 0.5. Truncation to 0 would make the weight negative. Texel then clamps -1 back
  // to column 0.
  const int x0 = static_cast<int>(std::floor(tx));
  const int y0 = static_cast<int>(std::floor(ty));
  const double fx = tx - x0;
  const double fy = ty - y0;
  auto mix = [&](auto channel) {
    const double top =
        channel(Texel(picture, x0, y0)) * (1 - fx) + channel(Texel(picture, x0 + 1, y0)) * fx;
    const double bottom = channel(Texel(picture, x0, y0 + 1)) * (1 - fx) +
                          channel(Texel(picture, x0 + 1, y0 + 1)) * fx;
    return static_cast<int>(std::lround(top * (1 - fy) + bottom * fy));
  };
  return {mix([](const Rgb& c) { return c.r; }), mix([](const Rgb& c) { return c.g; }),
          mix([](const Rgb& c) { return c.b; })};
}

struct Rect {
  int left, top, width, height;
  // Right and bottom edges are excluded: left 40 with width 40 holds x from 40 to 79, so adjoining
  // rectangles share no pixel.
  bool Contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

// The rectangle an overlay covers: its centre at Position, in view pixels.
Rect CoverOf(const HudSprite& sprite) {
  return {static_cast<int>(sprite.Position.x - sprite.Width / 2),
          static_cast<int>(sprite.Position.y - sprite.Height / 2), static_cast<int>(sprite.Width),
          static_cast<int>(sprite.Height)};
}

// What a sprite shows at a view pixel: its picture stretched over its rectangle.
Rgb PictureAt(const HudSprite& sprite, int x, int y) {
  const Rect r = CoverOf(sprite);
  // The added 0.5 samples at the pixel's centre: the first column of a 40 wide rectangle reads u =
  // 0.5 / 40 = 0.0125.
  return Sample(PictureImage(sprite.Material.Texture), (x + 0.5 - r.left) / r.width,
                (y + 0.5 - r.top) / r.height);
}

Rgb Mix(const Rgb& over, const Rgb& under, double alpha) {
  auto channel = [&](int o, int u) {
    // With alpha 0.5, 200 over 100 gives 150; alpha 0 leaves the lower colour and alpha 1 replaces
    // it.
    return static_cast<int>(std::lround(o * alpha + u * (1 - alpha)));
  };
  return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b)};
}

// Compares every pixel of `area` in a 600 x 600 or 800 x 600 view with `expected(x, y)`.
template <class Expected>
::testing::AssertionResult AreaMatches(const RgbaImage& image, const Rect& area, int tolerance,
                                       Expected expected) {
  int wrong = 0;
  std::ostringstream first;
  // Clipping keeps a rectangle that reaches beyond the view from reading pixels outside the image.
  for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, 600); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, image.Width); ++x) {
      const Rgb want = expected(x, y);
      if (Near(PixelAt(image, x, y), want, tolerance)) continue;
      // Only the first mismatch is described; the later ones are just counted, which keeps a
      // failure readable.
      if (wrong++ == 0)
        first << "at " << x << ", " << y << ": " << PixelAt(image, x, y) << " not " << want;
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ, first " << first.str();
}

using Overlays = RenderFixture;

TEST_F(Overlays, BlackFadeBlendsByItsClampedAlpha) {
  EndIntro();
  HudSprite& fade = form().GLHUDSprite3;
  ASSERT_FALSE(fade.Visible);
  // Taken while the fade is still hidden, this frame is the lower layer for every blend below.
  const RgbaImage well = Draw();
  // The last two values lie outside 0..1: 1000 must look like 1 and -0.1 like 0.
  for (const float alpha : {0.0f, 0.5f, 1.0f, 1000.0f, -0.1f}) {
    SCOPED_TRACE(alpha);
    fade.Visible = true;
    fade.Material.Diffuse.a = alpha;
    const RgbaImage image = Draw();
    const double a = std::clamp(alpha, 0.0f, 1.0f);
    EXPECT_TRUE(AreaMatches(image, {0, 0, 600, 600}, 1, [&](int x, int y) {
      return Mix(PictureAt(fade, x, y), PixelAt(well, x, y), a);
    }));
  }
}

TEST_F(Overlays, OpaqueBannerCoversItsRectangleWhateverItsAlpha) {
  EndIntro();
  const RgbaImage well = Draw();
  HudSprite& banner = form().GLHUDSprite1;
  banner.Visible = true;
  // If alpha were honoured, the banner would show at a fifth of its strength and the comparison
  // inside its rectangle would fail.
  banner.Material.Diffuse.a = 0.2f;
  const RgbaImage image = Draw();
  const Rect cover = CoverOf(banner);
  ASSERT_EQ(cover.left, 44);
  ASSERT_EQ(cover.top, 252);
  EXPECT_TRUE(AreaMatches(image, {0, 0, 600, 600}, 1, [&](int x, int y) {
    return cover.Contains(x, y) ? PictureAt(banner, x, y) : PixelAt(well, x, y);
  }));
}

TEST_F(Overlays, IntroPicturesStackWithTheTitleOnTop) {
  // One second in, the intro is still running, so the view keeps its full width of 800.
  Wait(1000);
  ASSERT_EQ(form().GLSceneViewer1.Width, 800);
  TForm1& f = form();
  for (HudSprite* sprite : {&f.GLHUDSprite3, &f.GLHUDSprite4, &f.GLHUDSprite5, &f.GLHUDSprite6}) {
    sprite->Visible = true;
    sprite->Material.Diffuse.a = 1.0f;
  }
  const Rect title = CoverOf(f.GLHUDSprite6);
  const Rect author = CoverOf(f.GLHUDSprite4);
  const Rect library = CoverOf(f.GLHUDSprite5);
  const RgbaImage all = Draw();
  // The rectangles are tested from the topmost down and the first hit wins. The library credit is
  // opaque too but absent here, because the title's rectangle hides it.
  EXPECT_TRUE(AreaMatches(all, {0, 0, 800, 600}, 2, [&](int x, int y) {
    if (title.Contains(x, y)) return PictureAt(f.GLHUDSprite6, x, y);
    if (author.Contains(x, y)) return PictureAt(f.GLHUDSprite4, x, y);
    return PictureAt(f.GLHUDSprite3, x, y);
  }));

  // With the title faded out the library credit lies above the author credit.
  f.GLHUDSprite6.Material.Diffuse.a = 0.0f;
  const RgbaImage without_title = Draw();
  EXPECT_TRUE(AreaMatches(without_title, {0, 0, 800, 600}, 2, [&](int x, int y) {
    if (library.Contains(x, y)) return PictureAt(f.GLHUDSprite5, x, y);
    if (author.Contains(x, y)) return PictureAt(f.GLHUDSprite4, x, y);
    return PictureAt(f.GLHUDSprite3, x, y);
  }));
}

TEST_F(Overlays, HalfFadedTitleShowsHalfTheLibraryCreditBeneath) {
  Wait(1000);
  TForm1& f = form();
  f.GLHUDSprite4.Visible = false;
  f.GLHUDSprite5.Visible = true;
  f.GLHUDSprite5.Material.Diffuse.a = 1.0f;
  // Visible is not set for this sprite, so the test relies on the intro having it switched on by
  // 1000 ms.
  f.GLHUDSprite6.Material.Diffuse.a = 0.5f;
  const RgbaImage image = Draw();
  const Rect library = CoverOf(f.GLHUDSprite5);
  // Only the library credit's rectangle is compared. That credit is opaque, so nothing below it
  // can affect the blend.
  EXPECT_TRUE(AreaMatches(image, library, 2, [&](int x, int y) {
    return Mix(PictureAt(f.GLHUDSprite6, x, y), PictureAt(f.GLHUDSprite5, x, y), 0.5);
  }));
}

// An overlay's position counts in pixels from its own view's top-left corner, y downwards, and
// it lies over the 3D content.
TEST(OverlayPlacement, CentredOnItsPositionInViewPixels) {
  LabScene lab;
  // The view's offset is not zero, so a position wrongly counted from the window's corner would
  // miss the expected pixels.
  lab.viewer.Left = 100;
  lab.viewer.Top = 40;
  lab.viewer.Width = 300;
  lab.viewer.Height = 200;
  lab.AddFlatCube("backdrop", {0, 0, 0}, {40, 40, 0.1f}, {1, 1, 1});
  lab.AddSprite("patch", {60, 50, 0}, 40, 20, kBlack, BlendingMode::bmTransparency, 1.0f);
  const RgbaImage image = lab.Draw();
  const Rgb white{255, 255, 255};
  // The patch covers view pixels 40..79 across and 40..59 down.
  EXPECT_EQ(PixelAt(image, 100 + 40, 40 + 40), Rgb{});
  EXPECT_EQ(PixelAt(image, 100 + 79, 40 + 59), Rgb{});
  // The first four points lie one pixel outside each edge. The last is where the patch's centre
  // would land if y ran upwards: 200 - 50 = 150.
  for (const auto& [x, y] : {std::pair{39, 50}, std::pair{80, 50}, std::pair{60, 39},
                             std::pair{60, 60}, std::pair{60, 150}}) {
    EXPECT_EQ(PixelAt(image, 100 + x, 40 + y), white) << "view pixel " << x << ", " << y;
  }
}

}  // namespace
}  // namespace quadrop::testing
