#include "render/panel/font_atlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/panel_fonts.h"
#include "play_layout_fixture.h"
#include "render/panel/atlas_fonts.h"
#include "render/panel/panel_painter.h"
#include "render/panel/question_box.h"
#include "render/panel/truetype_fonts.h"

// The browser draws the panel's text from the atlas the desktop build made; here it is held
// against the fonts it was drawn from, so that the page's panel is the desktop's pixel for pixel.
namespace quadrop::testing {
namespace {

FontLibrary& Live() {
  return SharedFontLibrary();
}

FontSpec SpecOf(const AtlasFont& font) {
  return {font.Family, font.PixelHeight, font.Bold, font.Underline};
}

void ExpectSameText(FontLibrary& atlas, const FontSpec& font, const std::string& text) {
  SCOPED_TRACE("\"" + text + "\" in " + font.Family + " " + std::to_string(font.PixelHeight));
  const TextSize live_size = Live().Measure(font, text);
  const TextSize atlas_size = atlas.Measure(font, text);
  EXPECT_EQ(atlas_size.Width, live_size.Width);
  EXPECT_EQ(atlas_size.Height, live_size.Height);
  EXPECT_EQ(atlas.Ascent(font), Live().Ascent(font));
  for (const PanelColor color : {clWhite, clBlue, PanelColor{0x123456}}) {
    const RgbaImage live = Live().Render(font, text, color);
    const RgbaImage drawn = atlas.Render(font, text, color);
    ASSERT_EQ(drawn.Width, live.Width);
    ASSERT_EQ(drawn.Height, live.Height);
    for (int y = 0; y < live.Height; ++y) {
      for (int x = 0; x < live.Width; ++x) {
        // Where nothing covers a pixel its colour is of no account.
        if (AlphaAt(live, x, y) == 0 && AlphaAt(drawn, x, y) == 0) continue;
        ASSERT_EQ(AlphaAt(drawn, x, y), AlphaAt(live, x, y)) << "at " << x << "," << y;
        ASSERT_EQ(RgbAt(drawn, x, y), RgbAt(live, x, y)) << "at " << x << "," << y;
      }
    }
  }
}

TEST(FontAtlasTest, EveryTextIsDrawnAsTheDesktopDrawsIt) {
  const FontAtlas& built = BuiltInFontAtlas();
  AtlasFonts atlas(built);
  ASSERT_FALSE(built.Texts.empty());
  for (const AtlasText& text : built.Texts)
    ExpectSameText(atlas, SpecOf(built.Fonts[text.Font]), text.Text);
}

// The counters' numbers are laid out of cells; the desktop draws each number whole.
TEST(FontAtlasTest, CountersComposedOfCellsMatchWholeNumbers) {
  AtlasFonts atlas(BuiltInFontAtlas());
  for (const char* number : {"-", "0", "7", "10", "99", "123", "4567", "99999", "1048576",
                             "2147483647", "-2147483648"}) {
    ExpectSameText(atlas, kCounterFont, number);
  }
}

class FontAtlasPanelTest : public PlayLayoutFixture {};

// Everything the panel and the question paint, in every look, comes out the same through the
// atlas as through the machine's fonts.
TEST_F(FontAtlasPanelTest, PanelAndQuestionPaintAlike) {
  AtlasFonts atlas(BuiltInFontAtlas());
  form().Label4.Caption = "12";
  form().Label6.Caption = "305";
  form().Label8.Caption = "1234567";
  const PanelUiState panel_looks[] = {
      {}, {&form().Button1, &form().Button1}, {&form().Button6, nullptr}};
  for (const PanelUiState& look : panel_looks) {
    EXPECT_EQ(PaintClientControls(form(), look, atlas).Pixels,
              PaintClientControls(form(), look, Live()).Pixels);
  }
  const QuestionUiState question_looks[] = {
      {}, {QuestionButton::No, QuestionButton::No}, {QuestionButton::Yes, QuestionButton::Close}};
  for (const QuestionUiState& look : question_looks) {
    EXPECT_EQ(PaintQuestion(kCloseQuestion, look, atlas).Pixels,
              PaintQuestion(kCloseQuestion, look, Live()).Pixels);
  }
  const QuestionBoxLayout atlas_layout = LayOutQuestionBox(kCloseQuestion, atlas);
  const QuestionBoxLayout live_layout = LayOutQuestionBox(kCloseQuestion, Live());
  EXPECT_EQ(atlas_layout.Yes.X, live_layout.Yes.X);
  EXPECT_EQ(atlas_layout.Text.Width, live_layout.Text.Width);
}

// A caption or a font the atlas was not made with is a fault of the build, said as such.
TEST(FontAtlasTest, WhatTheAtlasLacksFailsLoudly) {
  AtlasFonts atlas(BuiltInFontAtlas());
  const struct {
    FontSpec Font;
    std::string Text;
    std::string Named;
  } cases[] = {
      {kBetaFont, "BETA 2", "\"BETA 2\" in Tahoma 13 bold"},
      {kCounterFont, "12a", "\"a\" in Courier New 19 bold"},
      {{"Tahoma", 12, false, false}, "START", "font Tahoma 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    for (const bool render : {false, true}) {
      try {
        if (render) {
          atlas.Render(c.Font, c.Text, clWhite);
        } else {
          atlas.Measure(c.Font, c.Text);
        }
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("make web"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace quadrop::testing
