// The connector tool through its on-screen buttons: the tool button cycles the modes, the
// buttons beside it show for the modes they belong to and set what the next connector gets,
// and a hinge made with limits keeps to them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "build/ConnectTool.h"
#include "build/Connector.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Label.h"
#include "undo/UndoFixture.h"

namespace {

using build::ToolMode;

struct Controls : undotest::UndoSandbox {
  Controls() {
    place("sandboxCrate", {-4, -4});
    place("sandboxBall", {-2.4f, -4});
    run(120);
  }
  sb::Object& crate() { return *scene->find("sandboxCrate(Clone)"); }
  sb::Object& ball() { return *scene->find("sandboxBall(Clone)"); }
  build::ConnectTool& tool() { return *build::ConnectTool::of(*scene); }
  void press(const std::string& control) { tap(controlCenter(control)); }
  // What a control says, or "(hidden)" when it is not on screen.
  std::string says(const std::string& control) {
    const sb::Object* o = scene->find(control);
    if (!o || !o->activeInHierarchy()) return "(hidden)";
    return o->get<sb::Label>()->text;
  }
};

TEST(ToolButtonsTest, ButtonsCycleTheModesAndSetWhatTheNextConnectorGets) {
  Controls c;
  EXPECT_EQ(c.says("Break"), "(hidden)");
  const char* modes[] = {"PIN", "WELD", "HINGE", "MOTOR", "SPRING", "WIRE", ""};
  const char* options[] = {"(hidden)", "(hidden)", "FREE TURN", "FREE TURN", "MEDIUM", "(hidden)", "(hidden)"};
  const char* speeds[] = {"(hidden)", "(hidden)", "(hidden)", "SPEED 360", "(hidden)", "(hidden)", "(hidden)"};
  for (int i = 0; i < 7; ++i) {
    c.press("Connect");
    SCOPED_TRACE(modes[i]);
    EXPECT_EQ(c.says("Mode"), modes[i]);
    EXPECT_EQ(c.says("Option"), options[i]);
    EXPECT_EQ(c.says("Speed"), speeds[i]);
  }
  EXPECT_EQ(c.tool().mode, ToolMode::Off) << "round to off";

  // Hinge, limited to 30 degrees either way and strong.
  c.press("Connect");
  c.press("Connect");
  c.press("Connect");
  ASSERT_EQ(c.tool().mode, ToolMode::Hinge);
  c.press("Option");
  EXPECT_EQ(c.says("Option"), "LIMIT 30");
  c.press("Break");
  EXPECT_EQ(c.says("Break"), "STRONG");
  c.tap(c.screenOf(c.crate()));
  c.tap(c.screenOf(c.ball()));
  c.run(2);
  ASSERT_EQ(build::connectorsOf(*c.scene).size(), 1u);
  const build::Connector& hinge = *build::connectorsOf(*c.scene)[0];
  const build::Settings made = build::settingsOf(hinge);
  EXPECT_TRUE(made.useLimits);
  EXPECT_FLOAT_EQ(made.lowerAngle, -30);
  EXPECT_FLOAT_EQ(made.upperAngle, 30);
  EXPECT_FLOAT_EQ(made.breakForce, build::kBreakChoices[1]);

  // Twisted hard, the crate turning one way and the ball the other, they turn against each
  // other no further than the limits.
  const float start = c.crate().transform().rotation() - c.ball().transform().rotation();
  float most = 0;
  for (int i = 0; i < 60; ++i) {
    if (i < 30) {
      c.crate().get<sb::RigidBody>()->setAngularVelocity(-360);
      c.ball().get<sb::RigidBody>()->setAngularVelocity(360);
    }
    c.run(1);
    const float turn = c.crate().transform().rotation() - c.ball().transform().rotation() - start;
    most = std::max(most, std::fabs(std::remainder(turn, 360.0f)));
  }
  EXPECT_GT(most, 20) << "it turned";
  EXPECT_LT(most, 34) << "and kept to the limits";

  // While the rope ties, the taps are the rope's: a rope and no second connector.
  c.press("Rope");
  ASSERT_EQ(c.controller().ropeMode, 1);
  const std::size_t ropes = c.controller().ropeList.size();
  c.tap(c.screenOf(c.crate()));
  c.tap(c.screenOf(c.ball()));
  c.run(2);
  EXPECT_EQ(c.controller().ropeList.size(), ropes + 1) << "tied";
  EXPECT_EQ(build::connectorsOf(*c.scene).size(), 1u);
  c.press("Rope");
  c.press("Rope");
  ASSERT_EQ(c.controller().ropeMode, 0);

  // The spring's stiffness and the motor's speed go to the tool.
  c.press("Connect");  // motor
  c.press("Speed");
  EXPECT_EQ(c.says("Speed"), "SPEED 720");
  EXPECT_FLOAT_EQ(c.tool().newSettings().motorSpeed, 720);
  c.press("Connect");  // spring
  c.press("Option");
  EXPECT_EQ(c.says("Option"), "STIFF");
  EXPECT_FLOAT_EQ(c.tool().newSettings().springHertz, 8);
}

}  // namespace
