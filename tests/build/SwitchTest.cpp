// The switch item and its wires, played through the pointer: wired with the tool to a lamp,
// a tap switches both; undone and redone, saved and loaded, cut and deleted with either end.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "build/ConnectTool.h"
#include "build/Switch.h"
#include "machines/lampa.h"
#include "platform/render/LineDrawer.h"
#include "sandbox/ItemMenu.h"
#include "save/SceneRestore.h"
#include "undo/UndoFixture.h"

namespace {

using build::ToolMode;

struct Board : undotest::UndoSandbox {
  // Between the controls at the bottom left and the open inventory, which take the presses
  // over them.
  Board() {
    place("switch1", {-3.2f, -5});
    place("lampa1", {-1.9f, -5});
    place("sandboxCrate", {-4.4f, -5});
    run(120);
  }
  // Looked up each time: a load makes the items anew.
  sb::Object& switchItem() { return *scene->find("switch1(Clone)"); }
  sb::Object& lamp() { return *scene->find("lampa1(Clone)"); }
  sb::Object& crate() { return *scene->find("sandboxCrate(Clone)"); }
  bool on() { return switchItem().get<build::Switch>()->on; }
  bool lit() { return lamp().get<lampa>()->lampaOn; }
  build::ConnectTool& tool() { return *build::ConnectTool::of(*scene); }
  std::size_t wires() { return build::wiresOf(*scene).size(); }
  void wireTo(sb::Object& target) {
    tool().mode = ToolMode::Wire;
    tap(screenOf(switchItem()));
    tap(screenOf(target));
  }
};

TEST(SwitchTest, WiredSwitchTurnsTheLampAndIsUndoneSavedCutAndDeleted) {
  Board b;
  const std::size_t steps = b.history.stack().undoSteps();
  b.wireTo(b.crate());
  EXPECT_EQ(b.wires(), 0u) << "a crate has nothing to switch";
  EXPECT_EQ(b.history.stack().undoSteps(), steps);
  b.wireTo(b.lamp());
  ASSERT_EQ(b.wires(), 1u);
  EXPECT_EQ(b.history.stack().undoSteps(), steps + 1);
  b.wireTo(b.lamp());
  EXPECT_EQ(b.wires(), 1u) << "wired once";

  // The wire shows only while the tool is on.
  const auto* line = build::wiresOf(*b.scene)[0]->object().get<sb::LineDrawer>();
  b.run(1);
  EXPECT_TRUE(line->enabled());
  b.tool().mode = ToolMode::Off;
  b.run(1);
  EXPECT_FALSE(line->enabled());

  // A tap switches it and the lamp, as one step; undo and redo take both.
  EXPECT_FALSE(b.lit());
  b.tap(b.screenOf(b.switchItem()));
  EXPECT_TRUE(b.on());
  EXPECT_TRUE(b.lit());
  EXPECT_EQ(b.history.stack().undoSteps(), steps + 2);
  ASSERT_TRUE(b.history.undo());
  b.run(1);
  EXPECT_FALSE(b.on());
  EXPECT_FALSE(b.lit());
  EXPECT_EQ(b.wires(), 1u);
  ASSERT_TRUE(b.history.redo());
  b.run(1);
  EXPECT_TRUE(b.on());
  EXPECT_TRUE(b.lit());

  // Saved and loaded, the wire still switches the lamp.
  const save::RestoreReport report = save::restoreScene(*b.scene, b.capture());
  EXPECT_TRUE(report.complete()) << report.summary();
  b.run(1);
  ASSERT_EQ(b.wires(), 1u);
  EXPECT_TRUE(b.on());
  b.tap(b.screenOf(b.switchItem()));
  EXPECT_FALSE(b.on());
  EXPECT_FALSE(b.lit());

  // The rope's cut on the lamp takes the wire; undone, it is back.
  b.controller().ropeMode = 2;
  b.tap(b.screenOf(b.lamp()));
  b.controller().ropeMode = 0;
  b.run(1);
  EXPECT_EQ(b.wires(), 0u);
  ASSERT_TRUE(b.history.undo());
  b.run(1);
  EXPECT_EQ(b.wires(), 1u);

  // Deleting the switch takes its wire, and the lamp stays as it was.
  auto& menu = *b.scene->onMainCamera<ItemMenu>();
  ASSERT_TRUE(menu.openAt(b.screenOf(b.switchItem())));
  menu.onMenuDelete();
  b.run(2);
  EXPECT_EQ(b.wires(), 0u);
  EXPECT_TRUE(b.capture().value("wires", nlohmann::json::array()).empty());
}

}  // namespace
