// The arrows the page holds for the game's key poll, and what becomes of them when the page loses
// the keyboard: keys let go meanwhile are let go in another window, where the page never hears of
// them.
#include "shell/web/page_machine.h"

#include <gtest/gtest.h>

#include <array>

namespace quadrop {
namespace {

constexpr std::array<int32_t, 4> kArrows{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};

TEST(PageMachineTest, AnArrowIsDownFromItsKeydownToItsKeyup) {
  for (const int32_t held : kArrows) {
    SCOPED_TRACE(held);
    PageMachine machine(std::nullopt);
    machine.SetActive(true);
    machine.SetKeyDown(held, true);
    for (const int32_t arrow : kArrows)
      EXPECT_EQ(machine.IsKeyDown(arrow), arrow == held);
    machine.SetKeyDown(held, false);
    EXPECT_FALSE(machine.IsKeyDown(held));
  }
}

TEST(PageMachineTest, LosingTheFocusLetsGoOfEveryArrow) {
  PageMachine machine(std::nullopt);
  machine.SetActive(true);
  for (const int32_t arrow : kArrows)
    machine.SetKeyDown(arrow, true);
  machine.SetActive(false);
  EXPECT_FALSE(machine.IsActive());
  for (const int32_t arrow : kArrows)
    EXPECT_FALSE(machine.IsKeyDown(arrow)) << arrow;
  // Back in the page, the keys stay up until they are pressed again.
  machine.SetActive(true);
  for (const int32_t arrow : kArrows)
    EXPECT_FALSE(machine.IsKeyDown(arrow)) << arrow;
  machine.SetKeyDown(VK_LEFT, true);
  EXPECT_TRUE(machine.IsKeyDown(VK_LEFT));
}

// The page tells the focus again on other occasions (the page shown again): a key held meanwhile
// is still held.
TEST(PageMachineTest, TheFocusToldAgainKeepsWhatIsHeld) {
  PageMachine machine(std::nullopt);
  machine.SetActive(true);
  machine.SetKeyDown(VK_DOWN, true);
  machine.SetActive(true);
  EXPECT_TRUE(machine.IsKeyDown(VK_DOWN));
}

TEST(PageMachineTest, OnlyTheArrowsAreHeld) {
  PageMachine machine(std::nullopt);
  machine.SetActive(true);
  for (const int32_t key : {VK_LEFT - 1, VK_DOWN + 1, 0, -1, int32_t{'A'}, 32}) {
    SCOPED_TRACE(key);
    machine.SetKeyDown(key, true);
    EXPECT_FALSE(machine.IsKeyDown(key));
  }
  for (const int32_t arrow : kArrows)
    EXPECT_FALSE(machine.IsKeyDown(arrow)) << arrow;
}

}  // namespace
}  // namespace quadrop
