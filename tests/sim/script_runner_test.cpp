#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "expected_output.h"
#include "script_result.h"
#include "sim/script_runner.h"

namespace quadrop {
namespace {

using RunResult = testing::ScriptResult;

RunResult RunSim(const std::string& script, uint32_t seed = 1) {
  ScriptOptions options;
  options.seed = seed;
  return testing::RunScriptText(script, options);
}

TEST(ScriptRunnerTest, ErrorsNameTheirLineAndStopTheRun) {
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {"bogus", "line 1: unknown command bogus"},
      {"# comment\n\nwait -5", "line 3: bad wait time: -5"},
      {"wait 10 20", "line 1: wait takes 1 argument"},
      {"press space", "line 1: unknown key space (left, right, up or down)"},
      {"click button2", "line 1: unknown control button2 (start, pause or link)"},
      {"focus maybe", "line 1: focus takes on or off"},
      {"answer yes", "line 1: no question is open"},
      {"close\nanswer maybe", "line 2: unknown answer maybe (yes, no or dismiss)"},
      {"rand", "line 1: rand takes at least one value"},
      {"rand 7\nwait 6070\nclick start", "line 3: queued random value 7 is not below 7"},
      {"rand 0 5\nwait 6070\nclick start", "line 3: queued random value 5 is not below 2"},
      {"row 19 ..........", "line 1: bad row: 19"},
      {"row 0 ..........", "line 1: bad row: 0"},
      {"row 5 123", "line 1: a row takes ten cells"},
      {"row 5 12345678x0", "line 1: bad cell: 12345678x0"},
      {"print", "line 1: print takes at least one name"},
      {"print Nothing", "line 1: unknown name Nothing"},
      {"print BoardCubes[11,1].Visible", "line 1: unknown name BoardCubes[11,1].Visible"},
      {"print PreviewCubes[1,1].Size", "line 1: unknown name PreviewCubes[1,1].Size"},
      {"print Board.Row20", "line 1: unknown name Board.Row20"},
      {"screenshot out.png", "line 1: screenshot: this build cannot draw"},
      {"seed", "line 1: seed takes 1 argument"},
      {"seed -1", "line 1: bad seed: -1"},
      {"seed 4294967296", "line 1: bad seed: 4294967296"},
      {"seed 0x10", "line 1: bad seed: 0x10"},
      {"wait 0\nseed 3", "line 2: seed may only follow comments and blank lines"},
      {"rand 1\nseed 3", "line 2: seed may only follow comments and blank lines"},
      {"seed 3\n# again\nseed 4", "line 3: seed may only follow comments and blank lines"},
      {"late Timer11 5", "line 1: unknown timer Timer11 (Timer1 to Timer10)"},
      {"late Timer 5", "line 1: unknown timer Timer (Timer1 to Timer10)"},
      {"late Timer2 soon", "line 1: bad lateness: soon"},
      {"late Timer2", "line 1: late takes 2 arguments"},
  };
  for (const auto& c : cases) {
    const RunResult result = RunSim(c.script + "\nprint Time\n");
    EXPECT_EQ(result.status, 2) << c.script;
    EXPECT_EQ(result.err, c.error + "\n") << c.script;
    EXPECT_EQ(result.out.find("Time="), std::string::npos) << "ran on after " << c.script;
  }
}

// Rows 1 to 18 and every code from 0 to 9 are taken as they stand, `.` as 0; the walls stay.
TEST(ScriptRunnerTest, RowTakesTheWholeWellAndEveryCellCode) {
  const RunResult result = RunSim(
      "wait 6070\nclick start\nrow 1 .123456789\nrow 18 9876543210\nrow 9 ..........\n"
      "print Board.Row1 Board.Row18 Board.Row9\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Board.Row1=901234567899\nBoard.Row18=998765432109\nBoard.Row9=900000000009\n");
  // The characters just outside the digits, and other marks, are no cells.
  for (const char* cells : {"/000000000", "000000000:", "-000000000", "*000000000", "O000000000"}) {
    const RunResult bad = RunSim(std::string("row 3 ") + cells + "\n");
    EXPECT_EQ(bad.status, 2) << cells;
    EXPECT_NE(bad.err.find("bad cell"), std::string::npos) << cells << ": " << bad.err;
  }
}

TEST(ScriptRunnerTest, PrintFormats) {
  const RunResult result = RunSim(
      "wait 6070\nrand 0 1 1\nclick start\nwait 1000\n"
      "print Time GameRunning Timer1.Interval GLDummyCube1.Up GLHUDSprite3.Alpha PieceMask "
      "Board.Row2 Form1.Caption Question OpenedUrl Ended BoardCubes[5,2].Blending\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Time=7070\nGameRunning=true\nTimer1.Interval=1000\nGLDummyCube1.Up=0,1,0\n"
            "GLHUDSprite3.Alpha=-0.040000223\n"
            "PieceMask.Row1=0000\nPieceMask.Row2=1111\nPieceMask.Row3=0000\n"
            "PieceMask.Row4=0000\nBoard.Row2=900000000009\nForm1.Caption=Quadrop beta 1\n"
            "Question=false\nOpenedUrl=\nEnded=false\nBoardCubes[5,2].Blending=opaque\n");
}

TEST(ScriptRunnerTest, AfterTheEndTimeAndEventsStandStillButPrintAnswers) {
  const RunResult result =
      RunSim("close\nanswer yes\nwait 1000\nclick start\nanswer no\nprint Ended Time OpenedUrl\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Ended=true\nTime=0\nOpenedUrl=norvik.example.org\n");
}

// A whole game: the piece drops hard every time, until the well overflows.
std::string WholeGameScript() {
  std::string script = "wait 6070\nclick start\n";
  for (int k = 0; k < 400; ++k) {
    script += k % 3 == 0 ? "press left\n" : (k % 3 == 1 ? "press up\n" : "press right\n");
    script += "press down\nwait 150\nrelease left\nrelease right\nrelease up\nwait 20\n";
  }
  return script + "print GameRunning Score Lines Level FillRow GLHUDSprite2.Visible Board\n";
}

// Seed 7's game, bottom up: an O, a T, another O, a J, an S, an upright I and a J on its end;
// the next piece finds no room.
constexpr const char* kWholeGameOfSeed7 =
    "GameRunning=false\nScore=70\nLines=0\nLevel=1\nFillRow=0\nGLHUDSprite2.Visible=true\n"
    "Board.Row1=900000000009\n"
    "Board.Row2=900000400009\n"
    "Board.Row3=900000400009\n"
    "Board.Row4=900004400009\n"
    "Board.Row5=900000100009\n"
    "Board.Row6=900000100009\n"
    "Board.Row7=900000100009\n"
    "Board.Row8=900000100009\n"
    "Board.Row9=900000660009\n"
    "Board.Row10=900006600009\n"
    "Board.Row11=900004440009\n"
    "Board.Row12=900000040009\n"
    "Board.Row13=900000220009\n"
    "Board.Row14=900000220009\n"
    "Board.Row15=900003330009\n"
    "Board.Row16=900000300009\n"
    "Board.Row17=900000220009\n"
    "Board.Row18=900000220009\n"
    "Board.Row19=999999999999\n";

// Where the seed comes from and what it makes of the same game: seed 7 gives its board whether
// the options or the script name it (the script winning), another seed another game, and every
// seed of the unsigned range plays a game to its end.
TEST(ScriptRunnerTest, WholeGameFollowsItsSeed) {
  enum class Expect { Seed7sGame, AnotherGame, SomeWholeGame };
  const struct {
    const char* name;
    std::string prefix;
    uint32_t option_seed;
    Expect expect;
  } cases[] = {
      {"seed 7 by the options", "", 7, Expect::Seed7sGame},
      {"seed 7 by the options again", "", 7, Expect::Seed7sGame},
      {"seed 7 by the script over 8 by the options", "# a recording\n\nseed 7\n", 8,
       Expect::Seed7sGame},
      {"seed 8", "", 8, Expect::AnotherGame},
      {"seed 8 by the script over 7 by the options", "seed 8\n", 7, Expect::AnotherGame},
      {"seed 0", "seed 0\n", 7, Expect::SomeWholeGame},
      {"the largest seed", "seed 4294967295\n", 7, Expect::SomeWholeGame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult result = RunSim(c.prefix + WholeGameScript(), c.option_seed);
    ASSERT_EQ(result.status, 0) << result.err;
    switch (c.expect) {
      case Expect::Seed7sGame:
        EXPECT_EQ(result.out, kWholeGameOfSeed7);
        break;
      case Expect::AnotherGame:
      case Expect::SomeWholeGame:
        EXPECT_NE(result.out.find("GameRunning=false\n"), std::string::npos) << result.out;
        if (c.expect == Expect::AnotherGame) {
          EXPECT_NE(result.out, kWholeGameOfSeed7);
        }
        break;
    }
  }
}

// Each script under tests/scripts states its expected output in "#> NAME=VALUE" lines.
class ExpectedRunTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ExpectedRunTest, PrintsWhatItExpects) {
  std::ifstream file(GetParam());
  std::stringstream text;
  text << file.rdbuf();
  const RunResult result = RunSim(text.str());
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, testing::ExpectedOutput(text.str()));
}

std::vector<std::filesystem::path> Scripts() {
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(QUADROP_SCRIPTS_DIR)) {
    if (entry.path().extension() == ".sim") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExpectedRunTest, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) {
                           std::string name = info.param.stem().string();
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quadrop

namespace quadrop {
namespace {

// A tick the game window delivered late drops the periods that passed meanwhile, once.
TEST(ScriptRunnerTest, LateTickDropsThePeriodsThatPassed) {
  const std::string start = "wait 6070\nrand 0 1\nclick start\n";
  const std::string rows = "wait 3500\nprint PieceRow\nwait 2000\nprint PieceRow\n";
  EXPECT_EQ(RunSim(start + rows).out, "PieceRow=3\nPieceRow=5\n");
  // The gravity tick due at 1000 ms comes at 3500 ms: those at 2000 and 3000 ms are lost, and
  // the grid goes on at 4000 and 5000 ms.
  EXPECT_EQ(RunSim(start + "late Timer1 2500\n" + rows).out, "PieceRow=1\nPieceRow=3\n");
  // Too little to drop a period changes nothing.
  EXPECT_EQ(RunSim(start + "late Timer1 999\n" + rows).out, "PieceRow=3\nPieceRow=5\n");
}

}  // namespace
}  // namespace quadrop
