// Melee hits of held weapons on a ragdoll: the damage table by copy name, the stun gun's
// spark, the drill, the 0.2 s rest, and what never hurts (unheld items, firearms, tools).
#include "WeaponFixture.h"

namespace {

using wtest::WeaponFixture;

// A standing ragdoll with 10 health is ready at (3, 0) in each test. The tests pass a made-up
// contact to onCollisionEnter themselves, so the moment of a hit and the part it strikes are
// chosen by the test and not by the physics.
struct MeleeTest : WeaponFixture {
  stick& ragdoll = makeRagdoll({3, 0});
};

TEST_F(MeleeTest, EachWeaponDoesItsOwnThingToAStandingRagdoll) {
  struct Case {
    const char* name;
    const char* tag;
    int health;   // afterwards
    bool stay;    // still standing
    bool joint;   // still in one piece
    int blood;    // splashes made
    int sparks;
    bool acted;   // screamed, sounded and began the rest
  };
  // Ragdolls start at 10, so the health column gives the damage: 6 means a hit of 4, 5 a hit of 5
  // and 2 a hit of 8. The 12 of noz4 has to stop at 0 and not reach -2. An unknown name still
  // counts as acting, while the tools and the firearm do not even begin a rest.
  const Case cases[] = {
      {"noz1(Clone)", "noz", 6, true, true, 1, 0, true},
      {"noz2(Clone)", "noz", 6, true, true, 1, 0, true},
      {"grabulja1(Clone)", "noz", 6, true, true, 1, 0, true},
      {"mac1(Clone)", "noz", 6, true, true, 1, 0, true},
      {"baklja1(Clone)", "noz", 6, true, true, 1, 0, true},
      {"suriken1(Clone)", "noz", 7, true, true, 1, 0, true},
      {"rukaIron1(Clone)", "noz", 7, true, true, 1, 0, true},
      {"boxer1(Clone)", "noz", 7, true, true, 1, 0, true},
      {"lenjir1(Clone)", "noz", 7, true, true, 1, 0, true},
      {"sekira1(Clone)", "noz", 5, true, true, 1, 0, true},
      {"asov1(Clone)", "noz", 5, true, true, 1, 0, true},
      {"noz3(Clone)", "noz", 2, true, true, 1, 0, true},
      {"noz4(Clone)", "noz", 0, false, true, 1, 0, true},   // 12 from 10
      {"noz5(Clone)", "noz", 0, false, false, 1, 0, true},  // cut apart
      {"soker1(Clone)", "soker", 0, false, true, 0, 1, true},
      {"busilica1(Clone)", "busilica", 0, false, false, 1, 0, true},
      // Any other name screams and bleeds but does not hurt; names match exactly.
      {"Noz4(Clone)", "noz", 10, true, true, 1, 0, true},
      {"noz4", "noz", 10, true, true, 1, 0, true},
      // An item tagged other than "gun" hits too.
      {"noz1(Clone)", "Untagged", 6, true, true, 1, 0, true},
      // The two tools aim but never hit.
      {"handlampa1(Clone)", "noz", 10, true, true, 0, 0, false},
      {"laser1(Clone)", "noz", 10, true, true, 0, 0, false},
      // A firearm never hurts by touch.
      {"puska1(Clone)", "gun", 10, true, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " tagged " + c.tag);
    // A new ragdoll and a new weapon for each row keep earlier damage and the weapon's rest out of
    // the result. They may all stand at the same spot because no frame runs in this loop.
    stick& target = makeRagdoll({3, 0});
    puska& w = makeWeapon(c.name, c.tag);
    hold(w);
    // Splashes and sparks of earlier rows are still in the scene, so the row is judged by the
    // difference.
    const int bloodBefore = bloodCount();
    const int sparksBefore = countRoots("struja(Clone)");
    w.onCollisionEnter(touching(target, 1));
    EXPECT_EQ(target.health, c.health);
    EXPECT_EQ(target.stay, c.stay);
    EXPECT_EQ(target.joint, c.joint);
    EXPECT_EQ(target.timer, !c.joint) << "a cut ragdoll is due for removal";
    EXPECT_EQ(bloodCount() - bloodBefore, c.blood);
    EXPECT_EQ(countRoots("struja(Clone)") - sparksBefore, c.sparks);
    EXPECT_EQ(screaming(target), c.acted);
    EXPECT_EQ(sounding(w), c.acted);
    EXPECT_EQ(w.col, c.acted);
  }
}

TEST_F(MeleeTest, NothingHappensUnlessHeldAndTouchingABodyPart) {
  puska& knife = makeWeapon("noz4(Clone)", "noz");
  // noz4 would kill with one hit, so an untouched 10 shows that the unheld knife did nothing at
  // all.
  knife.onCollisionEnter(touching(ragdoll, 1));
  EXPECT_EQ(ragdoll.health, 10) << "lying unheld on a ragdoll";
  EXPECT_FALSE(knife.col);

  hold(knife);
  sb::Object& crate = scene.createObject("crate");
  auto& crateCollider = crate.add<sb::Collider>();
  sb::Collision onCrate;
  onCrate.collider = &crateCollider;
  onCrate.object = &crate;
  knife.onCollisionEnter(onCrate);
  EXPECT_FALSE(knife.col) << "a touch of something that is not a body part";

  // All three part tags count.
  for (int part : {0, 1, 5}) {
    // Reusing the weapon would run into its 0.2 s rest, and reusing the ragdoll would add up the
    // damage, so each part gets a fresh pair.
    stick& r = makeRagdoll({3, 0});
    puska& k = makeWeapon("noz1(Clone)", "noz");
    hold(k);
    k.onCollisionEnter(touching(r, part));
    EXPECT_EQ(r.health, 6) << "part " << part;
  }
  // One splash for each of the three parts; the unheld touch and the crate added none.
  EXPECT_EQ(bloodCount(), 3);
}

TEST_F(MeleeTest, AHitIsFollowedByARestThatRunsOutEvenUnheld) {
  puska& knife = makeWeapon("noz1(Clone)", "noz");
  hold(knife);
  knife.onCollisionEnter(touching(ragdoll, 1));
  ASSERT_EQ(ragdoll.health, 6);
  // This touches another part than the first hit did, which shows that the rest belongs to the
  // weapon and not to the part it struck.
  knife.onCollisionEnter(touching(ragdoll, 0));
  EXPECT_EQ(ragdoll.health, 6) << "again at once";
  frames(4, 0.04f);  // 0.16 s
  knife.onCollisionEnter(touching(ragdoll, 0));
  EXPECT_EQ(ragdoll.health, 6) << "still resting at 0.16 s";
  EXPECT_EQ(bloodCount(), 1);

  hold(knife, false);
  // Six frames of 0.04 s since the hit make 0.24 s, past the 0.2 s rest. The next hit then takes 4
  // from 6 and leaves 2.
  frames(2, 0.04f);  // 0.24 s: the rest is over although nobody holds it
  EXPECT_FALSE(knife.col);
  EXPECT_FLOAT_EQ(knife.timer, 0);
  hold(knife);
  knife.onCollisionEnter(touching(ragdoll, 1));
  EXPECT_EQ(ragdoll.health, 2);
}

TEST_F(MeleeTest, OnADeadRagdollOnlyBloodSoundAndSparkRemain) {
  struct Case {
    const char* name;
    const char* tag;
    bool joint;  // still in one piece afterwards
    int blood;
    int sparks;
  };
  const Case cases[] = {
      {"noz4(Clone)", "noz", true, 1, 0},
      {"noz5(Clone)", "noz", true, 1, 0},  // cuts only the living
      {"soker1(Clone)", "soker", true, 0, 1},
      {"busilica1(Clone)", "busilica", false, 1, 0},  // the drill cuts the dead too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stick& dead = makeRagdoll({3, 0});
    // Killing the ragdoll first separates what a weapon does to the living from what it does to
    // any body: noz5 no longer cuts, the drill still does, and the weapon sounds and rests as
    // usual.
    dead.stayOff();
    puska& w = makeWeapon(c.name, c.tag);
    hold(w);
    const int bloodBefore = bloodCount();
    const int sparksBefore = countRoots("struja(Clone)");
    w.onCollisionEnter(touching(dead, 2));
    EXPECT_FALSE(screaming(dead));
    EXPECT_EQ(dead.health, 0);
    EXPECT_EQ(dead.joint, c.joint);
    EXPECT_EQ(bloodCount() - bloodBefore, c.blood);
    EXPECT_EQ(countRoots("struja(Clone)") - sparksBefore, c.sparks);
    EXPECT_TRUE(sounding(w));
    EXPECT_TRUE(w.col);
  }
}

TEST_F(MeleeTest, TheStunSparkSitsOnTheTorsoTurnedLikeItAndGoesByItself) {
  sb::Object* torso = ragdoll.object().child(1);
  torso->transform().setRotation(30);
  puska& stun = makeWeapon("soker1(Clone)", "soker");
  hold(stun);
  // The contact is on part 0 at (3.1, 0.4), away from the torso's centre, and the torso is turned
  // by 30 degrees. A spark placed at the contact point or left unturned would therefore fail the
  // checks below.
  stun.onCollisionEnter(touching(ragdoll, 0, {3.1f, 0.4f}));
  sb::Object* spark = scene.find("struja(Clone)");
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->activeInHierarchy());
  EXPECT_NEAR(spark->transform().position().x, torso->transform().position().x, 1e-4);
  EXPECT_NEAR(spark->transform().position().y, torso->transform().position().y, 1e-4);
  EXPECT_NEAR(spark->transform().rotation(), 30, 1e-3);
  EXPECT_FALSE(ragdoll.stay);
  EXPECT_EQ(bloodCount(), 0);
  // The reference turns false once the object is gone, whereas the plain pointer would dangle
  // after the 0.4 s that follow.
  sb::Ref<sb::Object> sparkRef = spark;
  frames(10, 0.04f);
  EXPECT_FALSE(sparkRef) << "gone after its 0.3 s";
}

TEST_F(MeleeTest, TheDrilledRagdollIsRemovedTwoSecondsLater) {
  puska& drill = makeWeapon("busilica1(Clone)", "busilica");
  hold(drill);
  drill.onCollisionEnter(touching(ragdoll, 3));
  EXPECT_FALSE(ragdoll.joint);
  EXPECT_TRUE(screaming(ragdoll)) << "it was standing";
  sb::Ref<sb::Object> root = &ragdoll.object();
  // The hinges are looked for only after a frame has run. This frame counts 0.02 s, so with the 48
  // below the total is 1.94 s, and three more bring it to 2.06 s, past the two seconds.
  frames(1);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(root->child(i)->get<sb::HingeJoint>(), nullptr) << "part " << i;
  frames(48, 0.04f);  // 1.94 s
  EXPECT_TRUE(root);
  frames(3, 0.04f);
  EXPECT_FALSE(root);
}

}  // namespace

namespace {

// Kept apart from MeleeTest because its ready-made ragdoll at (3, 0) would overlap the target, and
// here the physics really runs.
struct MeleeContactTest : wtest::WeaponFixture {};

TEST_F(MeleeContactTest, AHeldKnifeThrustIntoARagdollHurtsItOnce) {
  stick& target = makeRagdoll({3, 0});
  puska& knife = makeWeapon("noz1(Clone)", "noz", {1.5f, 0});
  hold(knife);
  // At 8 units/s the knife can cover 1.6 units in the 0.2 s that follow, enough to cross the 1.5
  // between it and the ragdoll's centre. Further contacts in that time fall within the rest, so
  // health ends at 6 and not at 2.
  knife.object().get<sb::RigidBody>()->setVelocity({8, 0});
  frames(10, 0.02f);
  EXPECT_EQ(target.health, 6);
  EXPECT_EQ(bloodCount(), 1);
}

}  // namespace
