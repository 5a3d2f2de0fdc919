// The click points the window tests use lie on the controls the game lays out.
#include "client_points.h"

#include <gtest/gtest.h>

#include "game/program.h"
#include "render/panel/panel_painter.h"
#include "sim/sim_platform.h"

namespace quadrop {
namespace {

TEST(PanelPointsTest, ThePointsLieWellInsideTheControls) {
  SimMachine machine;
  const Platform platform = machine.AsPlatform();
  // No time is advanced, so the bounds are those the controls have as soon as the program is
  // built. The references below point into the program and last only as long as it does.
  Program program(platform);
  const TForm1& form = program.Form1;
  const PixelRect link = LabelBounds(form.WebLink());
  const Button& start = *form.ButtonOf(Clickable::Start);
  const Button& pause = *form.ButtonOf(Clickable::Pause);
  const struct {
    const char* name;
    testing::ClientPoint point;
    int left, top, width, height;
  } cases[] = {
      {"START", testing::kStartButton, start.Left, start.Top, start.Width, start.Height},
      {"PAUZA", testing::kPauseButton, pause.Left, pause.Top, pause.Width, pause.Height},
      {"the web address", testing::kWebAddress, link.X, link.Y, link.Width, link.Height},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both comparisons are strict, which keeps a point three pixels or more from each edge. With a
    // left of 10 and a width of 75, x may be 13 to 82.
    EXPECT_GT(c.point.x, c.left + 2);
    EXPECT_LT(c.point.x, c.left + c.width - 2);
    EXPECT_GT(c.point.y, c.top + 2);
    EXPECT_LT(c.point.y, c.top + c.height - 2);
  }
  // The buttons' points are their middles.
  EXPECT_EQ(testing::kStartButton.x, start.Left + start.Width / 2);
  // The halves are whole numbers, rounded down: a height of 25 puts the middle 12 below the top.
  EXPECT_EQ(testing::kStartButton.y, start.Top + start.Height / 2);
  EXPECT_EQ(testing::kPauseButton.x, pause.Left + pause.Width / 2);
  EXPECT_EQ(testing::kPauseButton.y, pause.Top + pause.Height / 2);
}

}  // namespace
}  // namespace quadrop
