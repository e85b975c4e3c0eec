#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sb::test {
namespace {

class ContactTest : public PhysicsTest {
 protected:
  Object& ground = box("ground", {0, -0.5f}, {20, 1});
  Recorder& groundLog = ground.add<Recorder>();
};

TEST_F(ContactTest, BeginOncePerTouchThenStayEveryStep) {
  Object& crate = box("crate", {0, 1}, {1, 1}, 1.0f);
  Recorder& log = crate.add<Recorder>();
  step(60);
  ASSERT_EQ(log.count("enter", "ground"), 1);
  const std::uint64_t began = log.events.front().frame;
  // One stay per step after the touch began, none before it.
  EXPECT_EQ(log.count("stay", "ground"), static_cast<int>(scene.time().frameCount() - began));
  EXPECT_EQ(log.events[1].kind, "stay");
  EXPECT_EQ(log.events[1].frame, began + 1);
  // The ground hears of it too, and the data points the right ways.
  EXPECT_EQ(groundLog.count("enter", "crate"), 1);
  const Collision& c = log.events.front().collision;
  EXPECT_EQ(c.collider, &collider(ground));
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.object, &ground);
  EXPECT_EQ(c.ownCollider, &collider(crate));
  EXPECT_NEAR(c.normal.y, 1, 1e-4);  // from the ground towards the crate
  EXPECT_NEAR(c.point.y, 0, 0.05);
  EXPECT_GT(c.relativeVelocity.y, 0.5f);  // the ground comes up at the falling crate
  const Collision& g = groundLog.events.front().collision;
  EXPECT_EQ(g.rigidbody, &body(crate));
  EXPECT_NEAR(g.normal.y, -1, 1e-4);

  // Lifted away and dropped again: a second touch, a second begin.
  crate.transform().setPosition(Vec2{0, 3});
  step(2);
  const int staysWhileAway = log.count("stay");
  step(60);
  EXPECT_EQ(log.count("enter", "ground"), 2);
  EXPECT_GT(log.count("stay"), staysWhileAway);
}

// Box2D holds a concave outline as several convex pieces, but a touch is the collider's: one
// begin when the first piece touches, one stay a step while any does, however the pieces take
// turns, and an end only when the last lets go.
TEST_F(ContactTest, ConcaveColliderTurningOnARestingBodyTouchesOnceThenStays) {
  const std::vector<Vec2> plus{{-0.16f, 0.16f}, {-0.16f, 0.75f}, {0.16f, 0.75f},   {0.16f, 0.16f},
                               {0.75f, 0.16f},  {0.75f, -0.16f}, {0.16f, -0.16f},  {0.16f, -0.75f},
                               {-0.16f, -0.75f}, {-0.16f, -0.16f}, {-0.75f, -0.16f}, {-0.75f, 0.16f}};
  struct Case {
    const char* name;
    float degreesPerStep;
  };
  for (const Case& c : {Case{"still", 0}, Case{"turning slowly", 7}, Case{"turning like a fan", 100}}) {
    SCOPED_TRACE(c.name);
    Object& cross = scene.createObject("cross");
    cross.add<RigidBody>().setGravityScale(0);
    cross.add<Collider>().setPolygon(plus);
    Recorder& log = cross.add<Recorder>();
    groundLog.events.clear();
    // Held in place and turned by its transform each step, as the fan's blades are; its lowest
    // reach at any angle is below the ground's top.
    auto hold = [&](Vec2 at, int steps) {
      for (int i = 0; i < steps; ++i) {
        cross.transform().setPosition(at);
        cross.transform().setRotation(cross.transform().rotation() + c.degreesPerStep);
        body(cross).setVelocity({});
        body(cross).setAngularVelocity(0);
        step();
      }
    };
    hold({0, 0.62f}, 40);
    EXPECT_EQ(log.count("enter", "ground"), 1);
    EXPECT_EQ(log.count("stay", "ground"), 39);
    EXPECT_EQ(groundLog.count("enter", "cross"), 1);
    EXPECT_EQ(groundLog.count("stay", "cross"), 39);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back().collision.ownCollider, &collider(cross));
    EXPECT_EQ(log.events.back().collision.collider, &collider(ground));

    hold({0, 3}, 5);  // lifted clear
    const int stays = log.count("stay");
    hold({0, 0.62f}, 5);
    EXPECT_EQ(log.count("enter", "ground"), 2);
    EXPECT_EQ(log.count("stay"), stays + 4);
    scene.destroy(&cross);
    step();
  }
}

// The broad phase's margin is sized for the game's thin limbs: two limbs lying side by side a
// limb's width apart are not paired (Box2D's stock 0.1 margin paired them, and in a heap most
// pairs were such), while limbs closer than that still meet and push each other apart.
TEST_F(ContactTest, LimbsAWidthApartAreNotPairedButCloserOnesStillMeet) {
  box("left", {-0.09f, 0.04f}, {0.08f, 0.08f}, 1.0f);
  box("right", {0.09f, 0.04f}, {0.08f, 0.08f}, 1.0f);  // 0.1 apart, edge to edge
  step(5);
  EXPECT_EQ(world.contactCount(), 2);  // each with the ground only
  Object& pushed = box("pushed", {0.3f, 0.04f}, {0.08f, 0.08f}, 1.0f);
  Object& pusher = box("pusher", {0.6f, 0.04f}, {0.08f, 0.08f}, 1.0f);
  body(pusher).setVelocity({-2, 0});
  step(20);
  EXPECT_LT(body(pushed).position().x, 0.29f);
  EXPECT_GE(body(pusher).position().x - body(pushed).position().x, 0.079f);
}

TEST_F(ContactTest, TriggerEnterOnceAndStayOnBothSides) {
  Object& zone = box("zone", {0, 2}, {2, 2});
  collider(zone).setTrigger(true);
  Recorder& zoneLog = zone.add<Recorder>();
  Object& floater = ball("floater", {0, 2}, 0.25f, 1.0f);
  body(floater).setGravityScale(0);
  Recorder& log = floater.add<Recorder>();
  step(40);  // long enough for the body to fall asleep: stays go on
  EXPECT_EQ(zoneLog.count("triggerEnter", "floater"), 1);
  EXPECT_EQ(log.count("triggerEnter", "zone"), 1);
  EXPECT_EQ(zoneLog.count("triggerStay", "floater"), 39);
  EXPECT_EQ(log.count("triggerStay", "zone"), 39);
  EXPECT_EQ(log.count("enter"), 0);
  EXPECT_NEAR(body(floater).position().y, 2, 1e-5);  // a trigger pushes nothing
}

TEST_F(ContactTest, TriggerSeesKinematicBodiesButNotOtherStaticColliders) {
  Object& zone = box("zone", {5, 2}, {2, 2});
  collider(zone).setTrigger(true);
  Recorder& zoneLog = zone.add<Recorder>();
  box("wall", {5, 2}, {0.5f, 4});  // static, overlapping the zone: no event
  Object& anchor = box("anchor", {0, 2}, {0.2f, 0.2f}, 1.0f);
  body(anchor).setKinematic(true);
  step(3);
  EXPECT_TRUE(zoneLog.events.empty());
  body(anchor).movePosition({5, 2});
  step(3);
  EXPECT_EQ(zoneLog.count("triggerEnter", "anchor"), 1);
  EXPECT_EQ(zoneLog.count("triggerEnter"), 1);
  EXPECT_EQ(zone.transform().position().xy(), (Vec2{5, 2}));  // the zone's own body never moves
}

TEST_F(ContactTest, IgnoredPairNeverTouches) {
  Object& lower = box("lower", {0, 0.5f}, {1, 1}, 1.0f);
  Object& upper = box("upper", {0, 2}, {1, 1}, 1.0f);
  Recorder& log = upper.add<Recorder>();
  collider(upper).ignore(collider(lower));
  EXPECT_TRUE(collider(lower).isIgnoring(collider(upper)));
  step(80);
  EXPECT_EQ(log.count("enter", "lower"), 0);
  EXPECT_EQ(log.count("stay", "lower"), 0);
  EXPECT_EQ(log.count("enter", "ground"), 1);
  EXPECT_NEAR(body(upper).position().y, body(lower).position().y, 0.05);  // fell through to the ground

  // Ignoring a pair that touches ends the touch; lifting the ignore lets them meet again.
  collider(upper).ignore(collider(lower), false);
  upper.transform().setPosition(Vec2{0, 2});
  step(60);
  EXPECT_EQ(log.count("enter", "lower"), 1);
  collider(lower).ignore(collider(upper));
  step(60);
  EXPECT_EQ(log.count("enter", "lower"), 1);
  EXPECT_NEAR(body(upper).position().y, 0.5f, 0.05);
}

TEST_F(ContactTest, DisabledColliderStopsContacts) {
  Object& crate = box("crate", {0, 0.5f}, {1, 1}, 1.0f);
  Recorder& log = crate.add<Recorder>();
  step(5);
  ASSERT_EQ(log.count("enter", "ground"), 1);
  collider(ground).setEnabled(false);
  const int stays = log.count("stay");
  step(30);
  EXPECT_EQ(log.count("stay"), stays);
  EXPECT_LT(body(crate).position().y, -1.0f);  // falls through where the ground was
  EXPECT_EQ(world.colliderAtPoint({0, -0.5f}), nullptr);
}

// Spawns, destroys and switches things off from inside its callbacks.
struct Chaos : Component {
  static constexpr const char* kTypeName = "TestChaos";
  Ref<Object> pebble;  // a template to spawn at each contact
  int spawned = 0;
  void onCollisionEnter(const Collision& c) override {
    if (Object* o = scene().spawn(pebble.get(), c.point + Vec2{0, 2}, 0)) {
      ++spawned;
      o->add<Recorder>();
    }
    if (c.object->name() == "victim") scene().destroy(c.object);
    if (c.object->name() == "victim") c.collider->setEnabled(false);  // gone at once for the rest of the step
    // And a new body on the spot.
    Object& extra = scene().createObject("extra");
    extra.transform().setPosition(c.point + Vec2{3, 3});
    extra.add<RigidBody>();
    extra.add<Collider>().setCircle(0.2f);
  }
  void onCollisionStay(const Collision& c) override {
    if (c.object->name() == "ground") object().get<Collider>()->setEnabled(false);
  }
};

TEST_F(ContactTest, CallbacksMaySpawnDestroyAndDisable) {
  Object& pebble = scene.createTemplate("pebble");
  pebble.add<RigidBody>();
  pebble.add<Collider>().setCircle(0.1f);
  std::vector<Chaos*> bombs;
  for (int i = 0; i < 6; ++i) {
    Object& victim = box("victim", {i * 2.0f, 0.5f}, {1, 1}, 1.0f);
    victim.add<Recorder>();
    Object& b = box("bomb", {i * 2.0f, 1.6f + 0.1f * i}, {0.5f, 0.5f}, 1.0f);
    Chaos& chaos = b.add<Chaos>();
    chaos.pebble = &pebble;
    bombs.push_back(&chaos);
  }
  step(120);
  int spawned = 0;
  for (Chaos* c : bombs) spawned += c->spawned;
  EXPECT_GE(spawned, 12);  // each bomb met a victim and later the ground
  EXPECT_EQ(scene.find("victim"), nullptr);
  Object* copy = scene.find("pebble(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->get<RigidBody>()->isSimulated());
}

}  // namespace
}  // namespace sb::test
