/*
 * Checks when a nunchaku stick hurts a ragdoll, how long it rests after a hit, what it refuses to
 * hit and how its deletion spreads. Hits are staged by setting a stick's velocity and passing a
 * hand-built collision straight to onCollisionEnter. Frames run only to let rest times pass and
 * destroyed objects go.
 */
#include "MachinesFixture.h"

#include "machines/nuncake.h"

namespace {

using mtest::MachinesFixture;

// The root must be declared before the sticks, because makeStick parents them to it while the
// members are being initialised.
struct NunchakuTest : MachinesFixture {
  sb::Object& root = scene.createObject("nuncake1(Clone)");
  nuncake& left = makeStick("left", {20, 0});
  nuncake& right = makeStick("right", {21, 0});

  nuncake& makeStick(const std::string& name, sb::Vec2 at) {
    sb::Object& o = scene.createObject(name, &root);
    o.transform().setPosition(at);
    o.add<sb::RigidBody>().setGravityScale(0);
    o.add<sb::Collider>().setBox({0.1f, 0.6f});
    return o.add<nuncake>();
  }
  static void swing(nuncake& n, sb::Vec2 v) { n.object().get<sb::RigidBody>()->setVelocity(v); }
};

TEST_F(NunchakuTest, HurtsOnlyWhenSwungFasterThanTenAlongAnAxis) {
  struct Case {
    sb::Vec2 velocity;
    bool hits;
  };
  // The limit holds per axis and is exclusive: {10, 10} is about 14.1 long and still harmless,
  // while 10.1 along one axis hurts in either direction.
  for (const Case& c : {Case{{10, 10}, false}, Case{{-10, -10}, false}, Case{{3, 4}, false}, Case{{10.1f, 0}, true},
                        Case{{-10.1f, 0}, true}, Case{{0, 10.1f}, true}, Case{{0, -12}, true}}) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y);
    stick& s = makeRagdoll({0, 0});
    // One frame between cases is far too short for the rest to run out, so a hit would block the
    // next case.
    left.col = false;
    const int blood = bloodCount();
    swing(left, c.velocity);
    left.onCollisionEnter(touching(part(s, 3), {0.5f, 0.25f}));
    EXPECT_EQ(s.health, c.hits ? 6 : 10);
    EXPECT_EQ(left.col, c.hits);
    EXPECT_EQ(bloodCount() - blood, c.hits ? 1 : 0);
    EXPECT_EQ(s.object().get<sb::SoundPlayer>()->isPlaying(), c.hits);
    scene.destroy(&s.object());
    frames(1);
  }
}

TEST_F(NunchakuTest, EachStickRestsAQuarterSecondOnItsOwn) {
  stick& s = makeRagdoll({0, 0});
  frames(1);
  auto hit = [&](nuncake& n) {
    swing(n, {15, 0});
    n.onCollisionEnter(touching(part(s, 5)));
  };
  hit(left);
  EXPECT_EQ(s.health, 6);
  frames(10);  // 0.2 s
  hit(left);
  EXPECT_EQ(s.health, 6) << "still resting";
  hit(right);
  EXPECT_EQ(s.health, 2) << "the other stick keeps its own rest";
  // 13 frames of 0.02 s make 0.26 s.
  frames(3);  // past 0.25 s since the first hit
  EXPECT_FALSE(left.col);
  EXPECT_FLOAT_EQ(left.colTimer, 0);
  hit(left);
  EXPECT_FALSE(s.stay) << "the third hit kills";
  // The dead are not hurt.
  frames(15);
  // Those 0.3 s outlast the left stick's rest, so only the ragdoll's death can stop this hit.
  const int blood = bloodCount();
  hit(left);
  EXPECT_EQ(bloodCount(), blood);
  EXPECT_FALSE(left.col);
}

TEST_F(NunchakuTest, HitsOnlyPartsWhoseParentIsTaggedStick) {
  stick& s = makeRagdoll({0, 0});
  s.object().setTag("Untagged");
  swing(left, {20, 0});
  left.onCollisionEnter(touching(part(s, 1)));
  // The reverse of the untagged ragdoll: the crate carries the tag itself but has no parent.
  sb::Object& crate = makeItem("crate", "stick");
  left.onCollisionEnter(touching(crate));
  EXPECT_EQ(s.health, 10);
  EXPECT_FALSE(left.col);
}

TEST_F(NunchakuTest, DeletingOneStickDeletesTheWholeNunchaku) {
  sb::Ref<sb::Object> other = &right.object();
  sb::Ref<sb::Object> item = &root;
  scene.destroy(&left.object());
  frames(2);
  EXPECT_FALSE(item);
  EXPECT_FALSE(other);
}

}  // namespace
