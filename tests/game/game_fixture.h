#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/program.h"
#include "script/value_printer.h"
#include "sim/sim_platform.h"

namespace quadrop::testing {

inline constexpr int64_t kIntroEnd = 6070;  // 607 frames of 10 ms

// A fresh program on a virtual clock, with the machine's keys, focus and browser in the test's
// hands.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture() { Restart(); }

  void Restart(uint32_t seed = 1) {
    program_.reset();
    machine_ = std::make_unique<SimMachine>(seed);
    platform_ = std::make_unique<Platform>(machine_->AsPlatform());
    program_ = std::make_unique<Program>(*platform_);
  }

  Program& program() { return *program_; }
  TForm1& form() { return program_->Form1; }
  GameState& game() { return program_->Game; }
  SimMachine& machine() { return *machine_; }

  int64_t Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(machine_->Clock.Now()).count();
  }
  void Wait(int64_t ms) {
    AdvanceVirtualTime(*program_, machine_->Clock,
                       machine_->Clock.Now() + std::chrono::milliseconds(ms));
  }
  void WaitUntil(int64_t ms) { Wait(ms - Now()); }

  // Advances in 10 ms steps until `done` holds; false if it does not within `limit_ms`.
  template <class Predicate>
  bool WaitFor(Predicate done, int64_t limit_ms = 60000) {
    for (int64_t waited = 0; !done(); waited += 10) {
      if (waited >= limit_ms) return false;
      Wait(10);
    }
    return true;
  }

  // Lets the intro end, queues the first draws and clicks START.
  void StartGame(std::initializer_list<int32_t> draws = {}) {
    if (Now() < kIntroEnd) WaitUntil(kIntroEnd);
    program_->Random.Queue(draws);
    ASSERT_TRUE(program_->Click(Clickable::Start));
  }

  // Starts a game whose first piece, an O, cannot come in: a block lies in its place. Returns at
  // the gravity step that finds no room, when the game-over fill begins.
  void ForceGameOver() {
    StartGame({1});
    SetRow(2, "......1...");  // under the O's right half (board column 8)
    Wait(1000);
    ASSERT_FALSE(game().GameRunning);
    ASSERT_EQ(game().FillRow, kWellRows);
  }

  // One key tap as the poll sees it: down for one poll, up for the next.
  void Tap(int32_t key) {
    machine_->Press(key);
    Wait(10);
    machine_->Release(key);
    Wait(10);
  }

  // Writes rows of the well from an ASCII picture: `.` empty, digits cell codes.
  void SetRow(int row, std::string_view cells) {
    for (int k = 0; k < kWellColumns; ++k) {
      const char cell = cells[static_cast<size_t>(k)];
      game().Board[k + 2][row] = cell == '.' ? 0 : cell - '0';
    }
  }
  std::string Row(int row) const {
    std::string cells;
    for (int c = 2; c <= 1 + kWellColumns; ++c) {
      const int32_t v = program_->Game.Board[c][row];
      cells += v == 0 ? '.' : static_cast<char>('0' + v);
    }
    return cells;
  }

  // The whole well, rows 1 to 18 from the top, as Row() writes them.
  std::vector<std::string> Well() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= kWellRows; ++r)
      rows.push_back(Row(r));
    return rows;
  }
  // The well that has `bottom` as its lowest rows and nothing above them.
  static std::vector<std::string> WellWithBottom(std::initializer_list<std::string> bottom) {
    std::vector<std::string> rows(kWellRows - bottom.size(), "..........");
    rows.insert(rows.end(), bottom);
    return rows;
  }

  // A value as the simulator prints it, without the name.
  std::string Value(std::string_view name) const {
    const std::string line =
        PrintValue(*program_, {machine_->Clock.Now(), machine_->OpenedUrl()}, name).front();
    return line.substr(line.find('=') + 1);
  }

 private:
  std::unique_ptr<SimMachine> machine_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Program> program_;
};

}  // namespace quadrop::testing
