// The panel's families missing from the machine: the game draws with the closest font it has,
// says so once per family, and plays on.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_points.h"
#include "fontconfig_file.h"
#include "game_session.h"
#include "scratch_directory.h"

namespace quadrop::e2e {
namespace {

struct FallbackCase {
  const char* name;
  std::vector<std::string> hidden_fonts;
  // Each missing family and the package its warning names.
  std::map<std::string, std::string> warnings;
};

// "quadrop: font "Arial" is missing, ..." gives Arial.
std::string FamilyWarnedAbout(const std::string& line) {
  const std::string start = "quadrop: font \"";
  if (line.rfind(start, 0) != 0) return {};
  const size_t end = line.find('"', start.size());
  return end == std::string::npos ? std::string() : line.substr(start.size(), end - start.size());
}

TEST(FontFallbackTest, EachMissingFamilyIsReportedOnceAndTheGamePlaysOn) {
  const FallbackCase cases[] = {
      {"without Wine's fonts", {kWineFonts}, {{"Tahoma", "fonts-wine"}}},
      {"without Wine's and the Liberation fonts",
       {kWineFonts, kLiberationFonts},
       {{"Tahoma", "fonts-wine"},
        {"Arial", "fonts-liberation2"},
        {"Courier New", "fonts-liberation2"}}},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    const std::string config = scratch.Write("fonts.conf", FontconfigHiding(c.hidden_fonts));
    GameSession game({{"FONTCONFIG_FILE", config}});
    game.KeyDown("Left");
    ASSERT_TRUE(game.WaitForScreen(PanelShown, 5s)) << "the intro was not skipped";
    game.KeyUp("Left");
    EXPECT_TRUE(game.WaitForScreen(CreditAndLinkShown, 5s)) << "the panel's texts are not drawn";
    game.Click(testing::kStartButton);
    EXPECT_TRUE(game.WaitForScreen([](const Shot& s) { return YellowPieceTop(s).has_value(); }));
    // The question box is drawn in Tahoma too: no second warning for it.
    game.PressCloseButton();
    ASSERT_TRUE(game.WaitForScreen(QuestionBoxShown, 5s));
    game.Key("Escape");
    ASSERT_EQ(game.WaitForExit(10s), 0) << game.ErrorOutput();

    std::map<std::string, std::string> warned;
    for (const std::string& line : LinesOf(game.ErrorOutput())) {
      const std::string family = FamilyWarnedAbout(line);
      ASSERT_FALSE(family.empty()) << "not a font warning: " << line;
      EXPECT_FALSE(warned.contains(family)) << "warned twice: " << line;
      warned[family] = line;
    }
    ASSERT_EQ(warned.size(), c.warnings.size()) << game.ErrorOutput();
    for (const auto& [family, package] : c.warnings) {
      ASSERT_TRUE(warned.contains(family)) << family << " missing without a warning";
      EXPECT_NE(warned[family].find("install " + package), std::string::npos) << warned[family];
    }
  }
}

}  // namespace
}  // namespace quadrop::e2e
