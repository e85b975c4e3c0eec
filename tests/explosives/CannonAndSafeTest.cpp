// The cannon swallows only the ragdoll being dragged into it and fires a limp copy; the safe
// knocks down what it hits at speed and drops coins on every third press.
#include "ExplosivesFixture.h"
#include "common/EventCapture.h"
#include "explosives/tank.h"
#include "explosives/top.h"
#include "platform/physics/Collision.h"
#include "sandbox/stickPress.h"

namespace {

// Members initialise in declaration order after the fixture base, so scene exists before the two
// makers run, and cannon can be fetched only because makeCannon has already added the top
// component. Moving cannon above cannonObject would read a reference that is not bound yet.
struct CannonTest : sbtest::ExplosivesFixture {
  sb::Object& ragdollTemplate = makeRagdollTemplate();
  sb::Object& cannonObject = makeCannon();
  top& cannon = *cannonObject.get<top>();

  sb::Object& makeRagdollTemplate() {
    sb::Object& t = scene.createTemplate("Stick");
    t.setTag("stick");
    t.add<sb::SoundPlayer>();
    t.add<stick>();
    sb::Object& head = scene.createObject("head", &t);
    head.setTag("glava");
    head.add<sb::RigidBody>().setGravityScale(0);
    head.add<sb::Collider>().setCircle(0.2f);
    head.add<stickPress>();
    return t;
  }
  // The cannon gets a stickPress of its own so that a test can mark the cannon itself as held,
  // apart from the ragdoll's head. Two death clips are supplied, and the firing test accepts
  // either.
  sb::Object& makeCannon() {
    sb::Object& o = scene.createObject("top1(Clone)");
    o.add<stickPress>();
    auto& t = o.add<top>();
    t.aSource = &o.add<sb::SoundPlayer>();
    t.clipDeath = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    return o;
  }
  /// A ragdoll spawned from the template (so it carries its own template as myCopy).
  sb::Object& spawnRagdoll(sb::Vec2 at) {
    sb::Object* r = scene.spawn(&ragdollTemplate, at, 0);
    r->setActive(true);
    r->get<stick>()->myCopy = &ragdollTemplate;
    return *r;
  }
  // Calls the contact handler directly with only the object filled in, so no physics contact is
  // needed and the ragdolls may stand five units away.
  void touch(sb::Object& part) {
    sb::Collision c;
    c.object = &part;
    cannon.onCollisionEnter(c);
  }
  // The template is named "Stick", without the suffix, so it never adds to this count. Copies
  // waiting to be destroyed are left out by countNamed.
  int ragdollCopies() const { return countNamed("Stick(Clone)"); }
};

TEST_F(CannonTest, SwallowsOnlyTheRagdollBeingDragged) {
  sb::Object& dragged = spawnRagdoll({5, 0});
  sb::Object& falling = spawnRagdoll({-5, 0});
  // The drag is recorded on the head, a child, while the cannon has to take the whole ragdoll, as
  // the count of root objects below checks.
  d.pressedInst = dragged.child(0);
  dragged.child(0)->get<stickPress>()->press = true;

  // The ragdoll that is not dragged touches first, while the cannon is still empty, so a refusal
  // here can only come from the drag check and not from the cannon being loaded.
  touch(*falling.child(0));
  EXPECT_FALSE(cannon.topGo);

  touch(*dragged.child(0));
  EXPECT_TRUE(cannon.topGo);
  EXPECT_EQ(cannon.stickCopy.get(), &ragdollTemplate);
  EXPECT_FALSE(d.pressedInst);
  frames(1);
  EXPECT_EQ(ragdollCopies(), 1) << "the dragged ragdoll is gone, the other stays";

  // Loaded, it takes no other.
  d.pressedInst = falling.child(0);
  // The drag now points at this ragdoll's head, which is enough to load an empty cannon in the
  // firing test, so only the loaded state can refuse it. If it were swallowed as well, the count
  // would fall from 1 to 0.
  touch(*falling.child(0));
  frames(1);
  EXPECT_EQ(ragdollCopies(), 1);
}

TEST_F(CannonTest, AHeldCannonSwallowsNothing) {
  sb::Object& dragged = spawnRagdoll({5, 0});
  d.pressedInst = dragged.child(0);
  // The firing test loads with the same drag and touch, so the cannon's own press flag is what
  // must block the load here.
  cannonObject.get<stickPress>()->press = true;
  touch(*dragged.child(0));
  EXPECT_FALSE(cannon.topGo);
}

TEST_F(CannonTest, FiresALimpCopyFromTheTurnedMuzzleAfterTwoSecondsOfSmoke) {
  sb::Object& puff = scene.createTemplate("puff");
  cannon.dim = &puff;
  sb::Object& dragged = spawnRagdoll({5, 0});
  d.pressedInst = dragged.child(0);
  touch(*dragged.child(0));
  sbtest::EventCapture events;
  frames(99);  // 1.98 s
  EXPECT_TRUE(cannon.topGo);
  EXPECT_EQ(countNamed("puff(Clone)"), 8) << "two puffs about every 0.4 s";
  frames(1);
  frames(1);
  ASSERT_FALSE(cannon.topGo);
  ASSERT_EQ(ragdollCopies(), 1);
  sb::Object* fired = nullptr;
  for (sb::Object* o : scene.roots())
    if (o->name() == "Stick(Clone)") fired = o;
  // A level cannon at the origin: the muzzle point turned 10 degrees counter-clockwise.
  const float a = 10 * 3.14159265f / 180;
  const sb::Vec2 expected{-1.5f * std::cos(a) - 0.7f * std::sin(a), -1.5f * std::sin(a) + 0.7f * std::cos(a)};
  EXPECT_NEAR(fired->transform().position().x, expected.x, 1e-3);
  EXPECT_NEAR(fired->transform().position().y, expected.y, 1e-3);
  const stick& s = *fired->get<stick>();
  EXPECT_FALSE(s.stay);
  EXPECT_EQ(s.health, 0);
  EXPECT_EQ(s.myCopy.get(), &ragdollTemplate) << "it can be loaded again";
  const auto deaths = events.of("death");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]["source"], "top1(Clone)");
  EXPECT_TRUE(fired->get<sb::SoundPlayer>()->clip() == cannon.clipDeath[0] ||
              fired->get<sb::SoundPlayer>()->clip() == cannon.clipDeath[1]);
  ASSERT_FALSE(d.globalList.empty());
  EXPECT_EQ(d.globalList.back().get(), fired);
  // Thrown away from the cannon, out of the muzzle, by the next physics step.
  frames(1);
  const sb::Vec2 v = velocityOf(*fired->child(0));
  EXPECT_LT(v.x, 0);
  EXPECT_GT(v.y, 0);
}

// The safe is a gravity-free body of mass 20, so it moves only with the velocity a test gives it.
// coinCopy is wired in SetUp, once the members that build the template and the component exist.
struct SafeTest : sbtest::ExplosivesFixture {
  sb::Object& coinTemplate = makeCoinTemplate();
  sb::Object& safeObject = makeBody("sef1(Clone)", {0, 0}, 20);
  tank& safe = safeObject.add<tank>();

  sb::Object& makeCoinTemplate() {
    sb::Object& t = scene.createTemplate("coin");
    t.add<sb::RigidBody>().setGravityScale(0);
    return t;
  }
  void SetUp() override { safe.coinCopy = &coinTemplate; }
};

TEST_F(SafeTest, EveryThirdPressDropsOneToThreeCoins) {
  int before = 0;
  // Ten presses cover the drops at 3, 6 and 9 and one press beyond, so the cycle is seen to
  // repeat. Coins stay in the scene, so each drop is measured as the growth since the previous
  // press: a total going from 2 to 5 is a drop of 3.
  for (int press = 1; press <= 10; ++press) {
    safe.increaseClick();
    const int coins = countNamed("coin(Clone)");
    if (press % 3 == 0) {
      EXPECT_GE(coins - before, 1) << "press " << press;
      EXPECT_LE(coins - before, 3) << "press " << press;
    } else {
      EXPECT_EQ(coins, before) << "press " << press;
    }
    before = coins;
  }
  EXPECT_EQ(static_cast<int>(d.globalList.size()), before) << "coins go with delete-all";
}

TEST_F(SafeTest, KnocksDownAStandingRagdollOnlyAtSpeed) {
  struct Case {
    sb::Vec2 velocity;
    bool lethal;
  };
  const Case cases[] = {{{0, -3.9f}, false}, {{5.9f, 0}, false}, {{0, -4.5f}, true}, {{-6.5f, 0}, true}, {{0, 4.5f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y);
    stick& ragdoll = makeRagdoll("Stick(Clone)", {{0, -1}});
    safeObject.get<sb::RigidBody>()->setVelocity(c.velocity);
    sb::Collision hit;
    hit.object = ragdoll.object().child(0);
    sbtest::EventCapture events;
    safe.onCollisionEnter(hit);
    EXPECT_EQ(!ragdoll.stay, c.lethal);
    const auto deaths = events.of("death");
    ASSERT_EQ(deaths.size(), c.lethal ? 1u : 0u);
    if (c.lethal) {
      EXPECT_EQ(deaths[0]["source"], "sef1(Clone)");
    }
    scene.destroy(&ragdoll.object());
    frames(1);
  }
}

}  // namespace
