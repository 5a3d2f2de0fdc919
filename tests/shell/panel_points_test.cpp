// The click points the window tests use lie on the controls the game lays out.
#include "panel_points.h"

#include <gtest/gtest.h>

#include "game/program.h"
#include "render/panel/panel_painter.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

TEST(PanelPointsTest, ThePointsLieWellInsideTheControls) {
  SimMachine machine;
  const Platform platform = machine.AsPlatform();
  Program program(platform);
  const TForm1& form = program.Form1;
  const PixelRect link = LabelBounds(form.Label9);
  const struct {
    const char* name;
    testing::ClientPoint point;
    int left, top, width, height;
  } cases[] = {
      {"START", testing::kStartButton, form.Button1.Left, form.Button1.Top, form.Button1.Width,
       form.Button1.Height},
      {"PAUZA", testing::kPauseButton, form.Button6.Left, form.Button6.Top, form.Button6.Width,
       form.Button6.Height},
      {"the web address", testing::kWebAddress, link.X, link.Y, link.Width, link.Height},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.point.x, c.left + 2);
    EXPECT_LT(c.point.x, c.left + c.width - 2);
    EXPECT_GT(c.point.y, c.top + 2);
    EXPECT_LT(c.point.y, c.top + c.height - 2);
  }
  // The buttons' points are their middles.
  EXPECT_EQ(testing::kStartButton.x, form.Button1.Left + form.Button1.Width / 2);
  EXPECT_EQ(testing::kStartButton.y, form.Button1.Top + form.Button1.Height / 2);
  EXPECT_EQ(testing::kPauseButton.x, form.Button6.Left + form.Button6.Width / 2);
  EXPECT_EQ(testing::kPauseButton.y, form.Button6.Top + form.Button6.Height / 2);
}

}  // namespace
}  // namespace quadrop
