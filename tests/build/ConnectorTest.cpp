// Each connector kind made with the tool through the pointer, then held to what it does,
// saved and loaded, undone and redone, cut with the rope's cut, broken by a yank and removed
// with its item.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "build/ConnectTool.h"
#include "build/Connector.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/ItemMenu.h"
#include "save/SceneRestore.h"
#include "undo/UndoFixture.h"

namespace {

using build::Connector;
using build::Kind;
using build::ToolMode;
using undotest::differs;

constexpr double kTolerance = 0.02;

struct Bench : undotest::UndoSandbox {
  // A crate and a ball resting on the floor side by side, well left of the open inventory.
  Bench() {
    place("sandboxCrate", {-4, -4});
    place("sandboxBall", {-2.4f, -4});
    run(120);
  }
  // Looked up each time: a load makes the items anew.
  sb::Object& crate() { return *scene->find("sandboxCrate(Clone)"); }
  sb::Object& ball() { return *scene->find("sandboxBall(Clone)"); }

  build::ConnectTool& tool() { return *build::ConnectTool::of(*scene); }
  std::vector<Connector*> connectors() { return build::connectorsOf(*scene); }
  sb::RigidBody& body(sb::Object& o) { return *o.get<sb::RigidBody>(); }
  // Makes a connector with the tool, a tap on the crate and (for two items) one on the ball.
  void make(ToolMode mode) {
    tool().mode = mode;
    tap(screenOf(crate()));
    if (mode != ToolMode::Pin) tap(screenOf(ball()));
    tool().mode = ToolMode::Off;
    run(2);
  }
  sb::Object& yanked(Kind kind) { return kind == Kind::Pin ? crate() : ball(); }
  // A spring gives, so it takes a harder yank to pull it as hard as the firm joints are.
  void yank(Kind kind) { body(yanked(kind)).setVelocity({0, kind == Kind::Spring ? 30.0f : 14.0f}); }
};

// How far apart the joint's two anchors are in the world: nothing for a joint that holds a
// point, the spring's length for a spring.
float anchorGap(const Connector& c) {
  const sb::Joint& j = *c.joint();
  const sb::Vec2 own = j.attachedRigidbody()->transform().transformPoint(j.anchor());
  const sb::RigidBody* other = j.connectedBody();
  const sb::Vec2 far = other ? other->transform().transformPoint(j.connectedAnchor()) : j.connectedAnchor();
  return sb::distance(own, far);
}

struct Case {
  ToolMode mode;
  Kind kind;
  // What the connector does, checked after a yank of the item it holds.
  std::function<void(Bench&, Connector&)> holds;
};

void holdsPoint(Bench& s, Connector& c) {
  s.yank(c.kind);
  float worst = 0;
  for (int i = 0; i < 40; ++i) {
    s.run(1);
    worst = std::max(worst, anchorGap(c));
  }
  EXPECT_LT(worst, 0.08f) << "the two ends stay at one point";
}

const Case kCases[] = {
    {ToolMode::Pin, Kind::Pin,
     [](Bench& s, Connector& c) {
       const sb::Vec2 at = s.crate().transform().position().xy();
       holdsPoint(s, c);
       s.run(60);
       EXPECT_LT(sb::distance(s.crate().transform().position().xy(), at), 0.08f) << "pinned at its centre";
     }},
    {ToolMode::Weld, Kind::Weld,
     [](Bench& s, Connector&) {
       const sb::Vec2 offset = s.crate().transform().inverseTransformPoint(s.ball().transform().position().xy());
       const float turn = s.ball().transform().rotation() - s.crate().transform().rotation();
       const float low = s.crate().transform().position().y;
       s.yank(Kind::Weld);
       s.run(15);
       EXPECT_LT(sb::distance(s.crate().transform().inverseTransformPoint(s.ball().transform().position().xy()), offset),
                 0.05f);
       EXPECT_NEAR(std::remainder(s.ball().transform().rotation() - s.crate().transform().rotation() - turn, 360.f), 0,
                   2);
       EXPECT_GT(s.crate().transform().position().y, low + 0.15f) << "the crate was lifted with the ball";
     }},
    {ToolMode::Hinge, Kind::Hinge, holdsPoint},
    {ToolMode::Motor, Kind::Motor,
     [](Bench& s, Connector& c) {
       s.run(60);
       const float spin = s.body(s.crate()).angularVelocity() - s.body(s.ball()).angularVelocity();
       EXPECT_NEAR(spin, build::Settings{}.motorSpeed, 0.1f * build::Settings{}.motorSpeed)
           << "the crate turns against the ball at the motor's speed";
       holdsPoint(s, c);
     }},
    {ToolMode::Spring, Kind::Spring,
     [](Bench& s, Connector& c) {
       const float rest = anchorGap(c);
       s.yank(Kind::Spring);
       float most = rest;
       for (int i = 0; i < 30; ++i) {
         s.run(1);
         most = std::max(most, anchorGap(c));
       }
       EXPECT_GT(most, rest + 0.2f) << "a spring gives";
       s.run(240);
       EXPECT_NEAR(anchorGap(c), rest, 0.3f) << "and comes back to its length";
     }},
};

TEST(ConnectorTest, EachKindIsMadeHoldsSavesUndoesCutsBreaksAndGoesWithItsItem) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::string(build::kindName(k.kind)));
    {
      Bench s;
      const std::size_t steps = s.history.stack().undoSteps();
      const nlohmann::json before = s.capture();
      s.make(k.mode);
      ASSERT_EQ(s.connectors().size(), 1u);
      Connector& c = *s.connectors()[0];
      EXPECT_EQ(c.kind, k.kind);
      EXPECT_TRUE(c.joint()->isConnected());
      EXPECT_EQ(s.history.stack().undoSteps(), steps + 1) << "one step for the connector";
      const nlohmann::json made = s.capture();
      ASSERT_EQ(made["connectors"].size(), 1u);
      EXPECT_EQ(made["connectors"][0]["kind"], build::kindName(k.kind));

      // Undone, the scene is as before; redone, the connector is back and holds. (The items
      // themselves moved a hair under the taps; the undo tests hold their poses.)
      ASSERT_TRUE(s.history.undo());
      s.run(1);
      EXPECT_TRUE(s.connectors().empty());
      EXPECT_EQ(s.capture()["items"].size(), before["items"].size());
      EXPECT_TRUE(s.capture()["connectors"].empty());
      ASSERT_TRUE(s.history.redo());
      s.run(1);
      EXPECT_EQ(differs(s.capture()["connectors"], made["connectors"], kTolerance), "");
      ASSERT_EQ(s.connectors().size(), 1u);
      k.holds(s, *s.connectors()[0]);

      // Saved and loaded, it holds again.
      const nlohmann::json saved = s.capture();
      const save::RestoreReport report = save::restoreScene(*s.scene, saved);
      EXPECT_TRUE(report.complete()) << report.summary();
      s.run(1);
      EXPECT_EQ(differs(s.capture()["connectors"], saved["connectors"], kTolerance), "");
      ASSERT_EQ(s.connectors().size(), 1u);
      k.holds(s, *s.connectors()[0]);

      // The rope's cut takes it off the item tapped, as one step.
      const std::size_t beforeCut = s.history.stack().undoSteps();
      s.controller().ropeMode = 2;
      s.tap(s.screenOf(s.yanked(k.kind)));
      s.controller().ropeMode = 0;
      s.run(1);
      EXPECT_TRUE(s.connectors().empty()) << "cut";
      EXPECT_EQ(s.history.stack().undoSteps(), beforeCut + 1);
    }
    {
      // Set to break, a yank breaks it; unbreakable, the same yank does not.
      Bench s;
      s.tool().breakForce = 150;
      s.make(k.mode);
      ASSERT_EQ(s.connectors().size(), 1u);
      s.yank(k.kind);
      s.run(60);
      EXPECT_TRUE(s.connectors().empty()) << "broken";
      EXPECT_TRUE(s.capture()["connectors"].empty());
      s.run(180);  // the yanked item comes back down and rests, so the taps find it
      s.tool().breakForce = 0;
      s.make(k.mode);
      ASSERT_EQ(s.connectors().size(), 1u);
      s.yank(k.kind);
      s.run(60);
      EXPECT_EQ(s.connectors().size(), 1u) << "never breaks";

      // Deleting the item takes its connectors with it, and leaves the other item free.
      auto& menu = *s.scene->onMainCamera<ItemMenu>();
      ASSERT_TRUE(menu.openAt(s.screenOf(s.yanked(k.kind))));
      menu.onMenuDelete();
      s.run(2);
      EXPECT_TRUE(s.connectors().empty()) << "deleted with its item";
      EXPECT_TRUE(s.capture()["connectors"].empty());
    }
  }
}

}  // namespace
