// A replay that hands its output over as it comes and writes screenshots into a folder (the
// window's), stepped in a loop on a virtual clock as the window's loop steps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_streams.h"
#include "shell/script_replay.h"

namespace quadrop {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A screenshot that tells the moment it was taken at and what the program showed then: a PNG
// file's signature, then the next tick's due time, the open question and the board.
std::vector<unsigned char> StateShot(const Program& program) {
  std::string text = "\x89PNG\r\n\x1A\n";
  text += std::to_string(program.NextTickDue().value_or(TimePoint{}).count());
  text += program.Form1.QuestionOpen() ? " question " : " ";
  for (const auto& column : program.Game.Board) {
    for (const CellCode cell : column)
      text += static_cast<char>('0' + cell);
  }
  return {text.begin(), text.end()};
}

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  std::map<std::string, std::string> files;  // the output folder's, by name
};

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = bytes.str();
  }
  return files;
}

class ScriptReplayOutputTest : public ::testing::Test {
 protected:
  // A fresh folder of this test's, empty but for a folder `sub`.
  fs::path Folder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        (std::string("replay-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
         "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    return folder;
  }

  static ScriptOptions Options(const fs::path& folder) {
    ScriptOptions options;
    options.output_folder = folder.string();
    options.screenshot = StateShot;
    return options;
  }

  Outcome Simulated(const std::string& script) {
    const fs::path folder = Folder("simulated");
    std::istringstream in(script);
    std::ostringstream out, err;
    Outcome run;
    run.status = RunScript(in, out, err, Options(folder));
    run.out = out.str();
    run.err = err.str();
    run.files = FilesIn(folder);
    return run;
  }

  // Played as the window's loop plays it: a turn, then the clock moves to the moment the turn
  // named, `lateness` later; a clock that started long before the replay.
  Outcome Replayed(const std::string& script, TimePoint lateness) {
    const fs::path folder = Folder("replayed");
    VirtualClock clock;
    clock.Set(milliseconds(70'000));
    std::ostringstream out, err;
    StreamSink out_sink(out), err_sink(err);
    ScriptReplay replay(clock, script, out_sink, err_sink, Options(folder));
    for (int turns = 0; !replay.Ended(); ++turns) {
      if (turns == 100'000) {
        ADD_FAILURE() << "the replay does not end";
        break;
      }
      const TimePoint wake = replay.Turn();
      EXPECT_GE(wake, clock.Now());
      clock.Set(wake + lateness);
    }
    return {replay.Status(), out.str(), err.str(), FilesIn(folder)};
  }
};

// What the simulator prints and draws, byte for byte: the output, the error and its line, the
// status, and each screenshot taken at the moment the simulator takes it (between the ticks of a
// wait, with the question open, in slices of a long print, after a `late` line).
TEST_F(ScriptReplayOutputTest, PrintsAndDrawsWhatTheSimulatorDoes) {
  std::string long_print = "print";
  for (int k = 0; k < 40; ++k)
    long_print += " Board";
  const std::string scripts[] = {
      "seed 11\nscreenshot start.png\nwait 2000\npress down\nwait 30\nscreenshot held.png\n"
      "release down\nwait 4100\nclick start\nwait 617\nscreenshot sub/play.png\npress left\n"
      "wait 200\nrelease left\nwait 800\nprint PieceCol Time\nscreenshot again.png\nclose\n"
      "screenshot question.png\nanswer no\nwait 300\nprint Board.Row18\n",
      "wait 6100\nclick start\nlate Timer1 40\nwait 1500\nscreenshot late.png\nprint PieceRow "
      "Time\n",
      "wait 6100\nclick start\nwait 3000\n" + long_print + "\nscreenshot after.png\n" + long_print +
          "\nwait 1\nprint Time\n",
      "wait 100\nprint Time\nscreenshot one.png\nscreenshot ../out.png\nprint Time\n",
      "wait 6100\nclose\nscreenshot a.png\nanswer yes\nwait 3000\nscreenshot b.png\nprint Time\n",
  };
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    const Outcome expected = Simulated(script);
    ASSERT_FALSE(expected.files.empty());
    for (const TimePoint lateness : {TimePoint{}, TimePoint{milliseconds(7)}}) {
      SCOPED_TRACE(lateness.count());
      const Outcome replayed = Replayed(script, lateness);
      EXPECT_EQ(replayed.out, expected.out);
      EXPECT_EQ(replayed.err, expected.err);
      EXPECT_EQ(replayed.status, expected.status);
      EXPECT_EQ(replayed.files, expected.files);
    }
  }
}

// A burst of screenshots at one moment is a turn each, so that the window hears its close button
// in between: once the close came, no screenshot follows, and nothing the script still had to
// print is printed.
TEST_F(ScriptReplayOutputTest, ACloseBetweenScreenshotsEndsTheBurst) {
  const fs::path folder = Folder("burst");
  std::string script;
  for (int k = 0; k < 20; ++k)
    script += "screenshot shot-" + std::to_string(k) + ".png\n";
  script += "print Time\n";
  VirtualClock clock;
  std::ostringstream out, err;
  StreamSink out_sink(out), err_sink(err);
  ScriptReplay replay(clock, script, out_sink, err_sink, Options(folder));
  EXPECT_EQ(replay.Turn(), clock.Now()) << "the rest of the burst is due at once";
  EXPECT_EQ(FilesIn(folder).size(), 1u);
  replay.Turn();
  EXPECT_EQ(FilesIn(folder).size(), 2u);
  replay.CloseRequested();
  EXPECT_TRUE(replay.Ended());
  replay.Turn();
  EXPECT_EQ(FilesIn(folder).size(), 2u);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(replay.Status(), 0);
}

// What the script prints reaches the window's output when it is printed, not at the end, and the
// window's replay keeps no bound of the page's on it: it prints all that the simulator prints.
TEST_F(ScriptReplayOutputTest, OutputIsHandedOverAsItComesAndWhole) {
  class Noted final : public TextSink {
   public:
    void Write(std::string_view text) override { size += text.size(), pending += text; }
    void Flush() override { flushed += pending, pending.clear(); }
    size_t size = 0;
    std::string pending, flushed;
  };
  std::string heavy = "print";
  while (heavy.size() < 4000)
    heavy += " Board";
  std::string script = "wait 100\nprint Time\nwait 1000\n";
  for (int k = 0; k < 70; ++k)  // each line prints about 300 kB
    script += heavy + "\n";
  script += "print Time\n";
  VirtualClock clock;
  Noted out;
  StringSink err;
  ScriptReplay replay(clock, script, out, err, ScriptOptions{});
  for (int turns = 0; !replay.Ended() && clock.Now() < milliseconds(500); ++turns) {
    ASSERT_LT(turns, 1000);
    clock.Set(replay.Turn());
  }
  EXPECT_FALSE(replay.Ended());
  EXPECT_EQ(out.flushed, "Time=100\n");
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 100'000) << "the replay does not end";
    clock.Set(replay.Turn());
  }
  EXPECT_EQ(err.Text(), "");
  EXPECT_EQ(replay.Status(), 0);
  EXPECT_GT(out.size, static_cast<size_t>(kMostReplayOutput) + 4 * 1024 * 1024);
  EXPECT_TRUE(out.flushed.ends_with("Time=1100\n"));
  EXPECT_EQ(out.pending, "");
}

// Sought back past its screenshots and played on, a replay takes each screenshot once, at the
// moment the simulator takes it, and prints what the simulator prints.
TEST_F(ScriptReplayOutputTest, WatchedBackAndForthItTakesEachScreenshotOnce) {
  const std::string script =
      "seed 3\nwait 6100\nclick start\nwait 400\nscreenshot a.png\nprint PieceRow\nwait 900\n"
      "screenshot sub/b.png\nwait 50\nscreenshot ../c.png\nprint Time\n";
  const Outcome expected = Simulated(script);
  const fs::path folder = Folder("watched");
  int drawn = 0;
  ScriptOptions options = Options(folder);
  options.screenshot = [&drawn](const Program& program) {
    ++drawn;
    return StateShot(program);
  };
  VirtualClock clock;
  std::ostringstream out, err;
  StreamSink out_sink(out), err_sink(err);
  ScriptReplay replay(clock, script, out_sink, err_sink, options);
  const int seeks[][2] = {{7000, 6000}, {7400, 100}, {7450, 7200}};
  size_t next_seek = 0;
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 100'000) << "the replay does not end";
    if (next_seek < std::size(seeks) && replay.At() >= milliseconds(seeks[next_seek][0])) {
      replay.Seek(milliseconds(seeks[next_seek++][1]));
    }
    clock.Set(std::max(replay.Turn(), clock.Now()));
  }
  EXPECT_EQ(next_seek, std::size(seeks));
  EXPECT_EQ(drawn, 2) << "a.png and sub/b.png once each; ../c.png is refused by name";
  EXPECT_EQ(out.str(), expected.out);
  EXPECT_EQ(err.str(), expected.err);
  EXPECT_EQ(replay.Status(), expected.status);
  EXPECT_EQ(FilesIn(folder), expected.files);
}

// The page's replay has no folder: a screenshot ends it as it ends a simulator that cannot draw.
TEST_F(ScriptReplayOutputTest, ThePageCannotTakeAScreenshot) {
  VirtualClock clock;
  ScriptReplay replay(clock, "wait 10\nprint Time\nscreenshot a.png\nprint Time\n", 1);
  for (int turns = 0; !replay.Ended(); ++turns) {
    ASSERT_LT(turns, 1000) << "the replay does not end";
    clock.Set(replay.Turn());
  }
  EXPECT_EQ(replay.Output(), "Time=10\n");
  EXPECT_EQ(replay.Errors(), "line 3: screenshot: this build cannot draw\n");
  EXPECT_EQ(replay.Status(), 2);
}

}  // namespace
}  // namespace quadrop
