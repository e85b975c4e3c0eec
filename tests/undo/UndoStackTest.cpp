// The history's two sides and its bounds, on plain byte strings.
#include <gtest/gtest.h>

#include <string>

#include "undo/UndoStack.h"

namespace {

using undo::UndoStack;

TEST(UndoStackTest, UndoAndRedoWalkTheStatesAndANewEditDropsTheRedoSide) {
  UndoStack h;
  h.push("a");  // the edit a -> b
  h.push("b");  // b -> c
  EXPECT_EQ(h.undo("c"), "b");
  EXPECT_EQ(h.undo("b"), "a");
  EXPECT_EQ(h.undo("a"), std::nullopt);
  EXPECT_EQ(h.redo("a"), "b");
  h.push("b");  // a new edit b -> d
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.redo("d"), std::nullopt);
  EXPECT_EQ(h.undo("d"), "b");
  EXPECT_EQ(h.bytes(), std::string("a").size() + std::string("d").size());
}

TEST(UndoStackTest, BoundsHoldOverBothSidesDroppingTheOldestFirst) {
  struct Case {
    const char* what;
    UndoStack::Limits limits;
    std::size_t keepsNewest;  // undo steps left after ten pushes of 100 bytes
  };
  const Case cases[] = {
      {"steps", {4, 1 << 20}, 4},
      {"bytes", {64, 350}, 3},
      {"both, bytes tighter", {5, 250}, 2},
      {"one snapshot over the budget", {64, 99}, 0},
  };
  for (const Case& c : cases) {
    UndoStack h(c.limits);
    for (char i = 0; i < 10; ++i) {
      h.push(std::string(100, static_cast<char>('0' + i)));
      EXPECT_LE(h.undoSteps() + h.redoSteps(), c.limits.steps) << c.what;
      EXPECT_LE(h.bytes(), c.limits.bytes) << c.what;
    }
    ASSERT_EQ(h.undoSteps(), c.keepsNewest) << c.what;
    if (c.keepsNewest) {
      EXPECT_EQ(h.undo(std::string(100, 'x'))->front(), '9') << c.what << ": the newest stays";
    }
    // Undoing moves states to the redo side; the bound still holds over both.
    while (h.canUndo()) {
      h.undo(std::string(100, 'x'));
      EXPECT_LE(h.undoSteps() + h.redoSteps(), c.limits.steps) << c.what;
      EXPECT_LE(h.bytes(), c.limits.bytes) << c.what;
    }
  }
}

}  // namespace
