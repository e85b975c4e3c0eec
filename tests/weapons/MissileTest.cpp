// Missiles: what sets one off (only a piece of something composite), the blast it makes by its
// own name, going off once however many parts it touches, and its removal 3 s later.
#include "WeaponFixture.h"

#include "blast/bureExplode.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/Missile.h"

namespace {

using wtest::WeaponFixture;

// Missiles and bodies are put together by hand so that their masses and places are known and a
// push can be read back from a speed. Gravity is off unless a test asks for it, since falling
// would add to that speed.
struct MissileTest : WeaponFixture {
  /// A live missile named like a spawned copy, floating, with a sprite and a voice.
  Missile& makeMissile(const std::string& name, sb::Vec2 at, float gravity = 0) {
    sb::Object& m = scene.createObject(name);
    m.setTag("bomb");
    m.transform().setPosition(at);
    auto& body = m.add<sb::RigidBody>();
    body.setGravityScale(gravity);
    body.setMass(2);
    m.add<sb::Collider>().setBox({0.3f, 0.3f});
    m.add<sb::SpriteRenderer>();
    m.add<sb::SoundPlayer>();
    return m.add<Missile>();
  }

  /// A floating body of mass 1, under a parent when given.
  sb::Object& makeBody(const std::string& name, sb::Vec2 at, sb::Object* parent = nullptr) {
    // Without a parent the body is a root of its own, which a missile takes for a lone thing; with
    // one it counts as a piece of something composite.
    sb::Object& o = scene.createObject(name, parent);
    o.transform().setPosition(at);
    auto& body = o.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(1);
    o.add<sb::Collider>().setBox({0.2f, 0.2f});
    return o;
  }

  static sb::Collision touchingObject(sb::Object& o) {
    sb::Collision c;
    c.collider = o.get<sb::Collider>();
    c.rigidbody = o.get<sb::RigidBody>();
    c.object = &o;
    return c;
  }

  static float speedOf(const sb::Object& o) { return o.get<sb::RigidBody>()->velocity().length(); }
};

TEST_F(MissileTest, OnlyAPieceOfSomethingCompositeSetsItOff) {
  struct Case {
    const char* what;
    bool parented;
    bool splash;  // a drop under a blood splash's root
    bool explodes;
  };
  const Case cases[] = {
      {"the floor or a lone crate", false, false, false},
      {"a drop of a blood splash", true, true, false},
      {"the wheel of a spawned cart", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Missile& bomb = makeMissile("bomb1(Clone)", {0, 20});
    sb::Object* parent = nullptr;
    // The blood drop and the cart wheel both have a parent, so the parent's name is what tells
    // them apart here.
    if (c.parented) parent = &scene.createObject(c.splash ? "blood(Clone)" : "cart1(Clone)");
    sb::Object& other = makeBody(c.splash ? "drop1" : "wheel", {0, 19.7f}, parent);
    bomb.onCollisionEnter(touchingObject(other));
    EXPECT_EQ(bomb.exploded(), c.explodes);
    // A spent missile stays in the scene until its removal 3 s later, so it has to stop colliding
    // and showing at once.
    EXPECT_EQ(bomb.object().get<sb::Collider>()->enabled(), !c.explodes);
    EXPECT_EQ(bomb.object().get<sb::SpriteRenderer>()->enabled(), !c.explodes);
    scene.destroy(&bomb.object());
    frames(1);
  }
  stick& ragdoll = makeRagdoll({10, 0});
  Missile& onRagdoll = makeMissile("raketa(Clone)", {10, 0.5f});
  onRagdoll.onCollisionEnter(touching(ragdoll, 0));
  EXPECT_TRUE(onRagdoll.exploded());
}

TEST_F(MissileTest, TheBlastPushesByTheMissilesNameAndKillsStandingRagdolls) {
  struct Case {
    const char* name;
    float push;
  };
  // The last two rows expect no push but a full blast otherwise: raketa kills without throwing,
  // and Bomb1 shows that the name must match in case too.
  const Case cases[] = {{"bomb1(Clone)", 5000}, {"bomb2(Clone)", 13000}, {"kasikara1(Clone)", 7000},
                        {"raketa(Clone)", 0}, {"Bomb1(Clone)", 0}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows are 40 apart so that a blast cannot reach the bodies left by the row before. Those end
    // 8 to the right of their missile and the next ones begin 3 to the left of theirs, which
    // leaves 29 between them.
    x += 40;
    stick& standing = makeRagdoll({x + 3, 0});
    stick& dead = makeRagdoll({x - 3, 0});
    // Killed beforehand, so it must add no splash to the count, yet it can still be pushed.
    dead.stayOff();
    stick& farAway = makeRagdoll({x + 8, 0});
    sb::Object& crate = makeBody("crate(Clone)", {x, 6.5f});
    crate.get<sb::RigidBody>()->setMass(10);
    bureExplode& barrel = scene.createObject("oilBure(Clone)").add<bureExplode>();
    barrel.transform().setPosition(sb::Vec2{x, -6});
    barrel.object().add<sb::Collider>().setBox({0.5f, 0.5f});
    const int bloodBefore = bloodCount();

    Missile& m = makeMissile(c.name, {x, 0});
    m.onCollisionEnter(touching(standing, 1));
    EXPECT_EQ(standing.health, 0);
    EXPECT_FALSE(standing.stay);
    EXPECT_TRUE(farAway.stay) << "8 away is out of range";
    EXPECT_EQ(bloodCount() - bloodBefore, 1) << "one splash for the one ragdoll that was standing";
    EXPECT_EQ(barrel.exp, bureExplode::kPrimed);
    EXPECT_TRUE(m.aSource->isPlaying());
    EXPECT_EQ(m.aSource->clip(), d.sounds[0]);

    frames(1);  // the push acts over the next step: velocity = push * 0.02 / mass
    // For bomb1 this is 5000 * 0.02 / 10 = 10 units/s, for bomb2 26 and for kasikara1 14. The
    // crate at 6.5 and the ragdoll at 8 enclose the edge of the blast's range.
    EXPECT_NEAR(speedOf(crate), c.push * 0.02f / 10, 0.05f);
    // The dead ragdoll lies to the left of the missile, so being pushed away means a negative x
    // speed.
    const float deadDrift = dead.object().child(1)->get<sb::RigidBody>()->velocity().x;
    if (c.push > 0) EXPECT_LT(deadDrift, -1) << "a dead ragdoll is still pushed away";
    else EXPECT_NEAR(deadDrift, 0, 1e-4);
  }
}

TEST_F(MissileTest, TwoPartsInOneStepMakeOneBlast) {
  stick& ragdoll = makeRagdoll({2, 0});
  sb::Object& crate = makeBody("crate(Clone)", {0, 3});
  crate.get<sb::RigidBody>()->setMass(10);
  Missile& m = makeMissile("bomb2(Clone)", {0, 0});
  m.onCollisionEnter(touching(ragdoll, 0));
  // No frame runs between the two contacts, so the missile itself must remember that it has gone
  // off. A second blast would bring the crate to 52 units/s instead of 26.
  m.onCollisionEnter(touching(ragdoll, 1));
  EXPECT_EQ(effectCount(), 1);
  EXPECT_EQ(bloodCount(), 1);
  frames(1);
  EXPECT_NEAR(speedOf(crate), 13000 * 0.02f / 10, 0.05f) << "pushed once, not twice";
}

TEST_F(MissileTest, BloodInRangeIsNeitherPushedNorCounted) {
  sb::Object& splash = scene.createObject("blood(Clone)");
  // The drop is about 1.4 from the missile, well within range. With its mass of 1 an ordinary push
  // would give it 13000 * 0.02 = 260 units/s, so a speed of 0 shows that it was left out.
  sb::Object& drop = makeBody("drop1", {1, 1}, &splash);
  Missile& m = makeMissile("bomb2(Clone)", {0, 0});
  stick& ragdoll = makeRagdoll({0, -2});
  m.onCollisionEnter(touching(ragdoll, 1));
  frames(1);
  EXPECT_NEAR(speedOf(drop), 0, 1e-4);
}

TEST_F(MissileTest, MissileAndItsExplosionGoThreeSecondsAfterTheBlast) {
  stick& ragdoll = makeRagdoll({2, 0});
  Missile& m = makeMissile("bomb1(Clone)", {0, 0});
  // Both references are taken while the objects exist, because after the removal only they can
  // still be asked. The 74 frames make 2.96 s and the two after them 3.04 s.
  const sb::Ref<sb::Object> missile = &m.object();
  m.onCollisionEnter(touching(ragdoll, 1));
  sb::Object* effect = scene.find("boom(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_NEAR(effect->transform().position().x, 0, 1e-4);
  const sb::Ref<sb::Object> effectRef = effect;
  frames(74, 0.04f);  // 2.96 s
  EXPECT_TRUE(missile);
  EXPECT_TRUE(effectRef);
  frames(2, 0.04f);
  EXPECT_FALSE(missile);
  EXPECT_FALSE(effectRef);
}

TEST_F(MissileTest, ABombFallingOnTheFloorStaysArmedAndGoesOffOnARagdoll) {
  // The floor has no parent, so landing on it is no reason to explode.
  sb::Object& floor = scene.createObject("Pod");
  floor.transform().setPosition(sb::Vec2{0, -1});
  floor.add<sb::Collider>().setBox({20, 1});
  // It lies 10 away from the ragdoll, out of reach of the blast there, so its staying armed
  // depends on the floor alone.
  Missile& lying = makeMissile("bomb2(Clone)", {-5, 0}, 1);
  stick& ragdoll = makeRagdoll({5, 0});
  Missile& falling = makeMissile("bomb1(Clone)", {5, 1.5f}, 1);
  // These 60 frames make 1.2 s, enough for the fall but short of the 3 s after which the exploded
  // missile would be removed and could no longer be asked.
  frames(60);
  EXPECT_FALSE(lying.exploded());
  EXPECT_TRUE(lying.object().get<sb::Collider>()->enabled());
  EXPECT_TRUE(falling.exploded());
  EXPECT_FALSE(ragdoll.stay);
  EXPECT_EQ(ragdoll.health, 0);
}

}  // namespace
