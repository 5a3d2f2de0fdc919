#include "script/script_run.h"
#include "script_result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quadrop {
namespace {

using std::chrono::milliseconds;

using Outcome = testing::ScriptResult;

Outcome Whole(const std::string& script) {
  return testing::RunScriptText(script);
}

// Plays `script` as a page does: the program's time goes on by `step` between calls, each call
// runs what is due by then. Checks on the way that nothing runs ahead of its time.
Outcome Stepped(const std::string& script, TimePoint step) {
  StringSource in(script);
  StringSink out, err;
  ScriptOptions options;
  options.caller_continues_waits = true;
  ScriptRun run(in, out, err, options);
  TimePoint now{};
  while (const std::optional<TimePoint> next = run.RunUntil(now)) {
    EXPECT_GT(*next, now) << "a step came back for a moment already run";
    if (const Program* program = run.CurrentProgram(); program && program->NextTickDue()) {
      EXPECT_GT(*program->NextTickDue(), now) << "a tick due was left for later";
    }
    now += step;
  }
  EXPECT_TRUE(run.Ended());
  return {run.Status(), out.Text(), err.Text()};
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// A game played a step at a time prints what it prints run whole, whatever the steps: the page's
// replay and the simulator agree.
TEST(ScriptRunTest, SteppedRunPrintsWhatTheWholeRunPrints) {
  const std::string scripts[] = {
      // The intro skipped, a game started, pieces moved and dropped, a pause, a focus loss and a
      // close answered: the ticks, keys, clicks and answers all in one.
      "seed 7\nwait 2000\npress down\nwait 30\nrelease down\nwait 500\nclick start\nwait 700\n"
      "press left\nwait 120\nrelease left\npress up\nwait 15\nrelease up\npress down\n"
      "wait 3000\nrelease down\nprint Board.Row18 Score Lines PieceCol\n"
      "click pause\nwait 250\nclick pause\nfocus off\nwait 400\nfocus on\nwait 900\n"
      "print Timer1.Enabled Board.Row17\nclose\nwait 50\nanswer yes\nwait 100\n"
      "print Ended Time\n",
      // Ticks delivered late, as a recording of a busy machine says.
      "wait 6100\nclick start\nlate Timer1 35\nwait 900\nlate Timer2 12\nwait 300\nprint "
      "Board.Row1 PieceRow Time\n",
      // An error after some output: the same line named, the same output before it.
      "wait 6100\nprint Timer1.Enabled\nwait 10\nanswer yes\nprint Board.Row1 PieceRow Time\n",
  };
  for (const std::string& script : scripts) {
    const Outcome whole = Whole(script);
    for (const TimePoint step : {milliseconds(1), milliseconds(7), milliseconds(250)}) {
      SCOPED_TRACE(script + " in steps of " + std::to_string(step.count()) + " ns");
      const Outcome stepped = Stepped(script, step);
      EXPECT_EQ(stepped.status, whole.status);
      EXPECT_EQ(stepped.out, whole.out);
      EXPECT_EQ(stepped.err, whole.err);
    }
  }
}

TEST(ScriptRunTest, SteppedRunOfTheProjectsScripts) {
  for (const auto& entry : std::filesystem::directory_iterator(QUADROP_SCRIPTS_DIR)) {
    if (entry.path().extension() != ".sim") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string script = FileText(entry.path());
    const Outcome whole = Whole(script);
    const Outcome stepped = Stepped(script, milliseconds(16));
    EXPECT_EQ(stepped.status, whole.status);
    EXPECT_EQ(stepped.out, whole.out);
    EXPECT_EQ(stepped.err, whole.err);
  }
}

// A step comes back at the next tick, not later: the page draws each tick at its moment.
TEST(ScriptRunTest, StepComesBackAtTheNextTickOrTheWaitsEnd) {
  StringSource in("wait 100\nprint Timer1.Enabled\n");
  StringSink out, err;
  ScriptOptions options;
  options.caller_continues_waits = true;
  ScriptRun run(in, out, err, options);
  const std::optional<TimePoint> first = run.RunUntil(TimePoint{});
  ASSERT_TRUE(first);
  ASSERT_TRUE(run.CurrentProgram()->NextTickDue());
  EXPECT_EQ(*first, *run.CurrentProgram()->NextTickDue());
  EXPECT_EQ(out.Text(), "");
  EXPECT_FALSE(run.RunUntil(milliseconds(100)));
  EXPECT_NE(out.Text(), "");
  EXPECT_EQ(run.Status(), 0);
}

}  // namespace
}  // namespace quadrop
