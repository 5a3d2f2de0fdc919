// The names `print` knows for the parts of the form, found by the parts' own names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/program.h"
#include "script/script_machine.h"
#include "script/value_printer.h"

namespace quadrop {
namespace {

// The program's clock is not advanced in these tests, so each name is looked up in the state the
// constructor leaves. Every test gets its own machine and program.
class ValueNamesTest : public ::testing::Test {
 protected:
  // A name that prints as several lines comes back as an empty string. Comparing a single-value
  // name with its expected text therefore also checks that it gives exactly one line. The
  // exception for an unknown name passes through.
  std::string Print(std::string_view name) {
    const std::vector<std::string> lines = PrintValue(program_, {}, name);
    return lines.size() == 1 ? lines.front() : "";
  }

  // The order of these three members matters: the platform is made from the machine and the
  // program from the platform, and members are built in the order they are declared and destroyed
  // in reverse.
  ScriptMachine machine_;
  Platform platform_ = machine_.AsPlatform();
  Program program_{platform_};
};

TEST_F(ValueNamesTest, EveryTimerPivotSpriteAndViewByItsOwnName) {
  for (const Timer* timer : program_.Form1.Timers()) {
    EXPECT_EQ(Print(timer->Name() + ".Interval"),
              timer->Name() + ".Interval=" + std::to_string(timer->Interval()));
  }
  // Only the part's name in front is compared, not the value, so this loop shows that all six
  // properties are known for each pivot.
  for (const Pivot* pivot : program_.Form1.Pivots()) {
    for (const char* property :
         {"PitchAngle", "RollAngle", "TurnAngle", "Position", "Direction", "Up"}) {
      EXPECT_TRUE(Print(pivot->Name() + "." + property).starts_with(pivot->Name() + "."))
          << pivot->Name() << "." << property;
    }
  }
  for (const HudSprite* sprite : program_.Form1.Sprites()) {
    EXPECT_EQ(Print(sprite->Name() + ".Visible"),
              sprite->Name() + ".Visible=" + (sprite->Visible ? "true" : "false"));
  }
  EXPECT_EQ(Print("GLSceneViewer1.Width"), "GLSceneViewer1.Width=800");
  EXPECT_EQ(Print("GLSceneViewer2.Height"), "GLSceneViewer2.Height=169");
  EXPECT_EQ(Print("Timer10.Enabled"), "Timer10.Enabled=true");
  EXPECT_EQ(Print("GLDummyCube3.Up"), "GLDummyCube3.Up=0,1,0");
}

// Each name misses in one way: a part number out of range, a property its kind of part lacks, no
// property at all, or an index past the end. Board.Row19 is a row, yet BoardCubes[1,19] is
// unknown, so the two do not share one numbering.
TEST_F(ValueNamesTest, NamesOfNoPartOrNoPropertyAreUnknown) {
  for (const char* name :
       {"Timer11.Enabled", "Timer0.Interval", "GLDummyCube4.Up", "GLHUDSprite7.Alpha",
        "GLSceneViewer3.Width", "Timer1.Visible", "GLDummyCube1.Visible", "GLHUDSprite1.Width",
        "Timer1", "GLCube4.Visible", "PreviewCubes[5,1].Visible", "BoardCubes[1,19].Visible",
        "Board.Row0", "Board.Row20", "Board.Row-1", "PieceMask.Row0", "PieceMask.Row5"}) {
    EXPECT_THROW(PrintValue(program_, {}, name), std::invalid_argument) << name;
  }
}

// The board's rows are numbered from 1 at the top to 19, the floor; the preview's from 1 to 4.
TEST_F(ValueNamesTest, RowsByNumberFromTheFirstToTheLast) {
  const std::vector<std::string> board = PrintValue(program_, {}, "Board");
  const std::vector<std::string> mask = PrintValue(program_, {}, "PieceMask");
  // The sizes are asserted, not just expected, because front() and back() below are undefined on
  // an empty list.
  ASSERT_EQ(board.size(), 19u);
  ASSERT_EQ(mask.size(), 4u);
  EXPECT_EQ(Print("Board.Row1"), board.front());
  EXPECT_EQ(Print("Board.Row19"), board.back());
  EXPECT_EQ(Print("PieceMask.Row1"), mask.front());
  EXPECT_EQ(Print("PieceMask.Row4"), mask.back());
}

}  // namespace
}  // namespace quadrop
