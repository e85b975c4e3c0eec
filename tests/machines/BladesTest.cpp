/*
 * Checks the machines that cut or knock by handing their contact handlers a chosen ragdoll part or
 * item, then stepping a frame so that the applied force shows up in the bodies' motion. Calling
 * the handlers directly fixes which part is touched and how often, which dropped bodies could not
 * guarantee. Sounds are counted through probe(): two readings differ by one for the probe itself
 * plus one for each sound started in between. The laser, scanner, coil and wire join in where a
 * rule spans several hazards, such as a ragdoll being cut only once.
 */
#include "MachinesFixture.h"

#include "machines/Laser.h"
#include "machines/Skener.h"
#include "machines/Ventilator.h"
#include "machines/Zica.h"
#include "machines/cirkular.h"
#include "machines/tesla.h"
#include "machines/vrteska.h"

namespace {

using mtest::MachinesFixture;

// The saw and the fan get ownBlood, whose copies are counted as "sawBlood(Clone)", while
// bloodCount() counts the blood of the other hazards. The two counts therefore tell which kind of
// hazard made a cut.
struct BladesTest : MachinesFixture {
  cirkular& makeSaw(const std::string& name = "saw") {
    sb::Object& o = scene.createObject(name);
    o.transform().setPosition({20, -20});
    auto& c = o.add<cirkular>();
    c.aSource = &makePlayer();
    // The scream and the blood sound have separate players, so a test can stop one and see whether
    // a later touch restarts just that one.
    c.aSource2 = &makePlayer();
    c.clip = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    c.clipBlood = sb::AudioClip{"splash"};
    c.blood = &ownBlood;
    return c;
  }

  Ventilator& makeFan(bool go) {
    sb::Object& o = scene.createObject("blades");
    o.transform().setPosition({-20, -20});
    auto& v = o.add<Ventilator>();
    v.aSource = &makePlayer();
    v.aSource2 = &makePlayer();
    v.clipBlood = sb::AudioClip{"splash"};
    v.blood = &ownBlood;
    v.go = go;
    return v;
  }

  vrteska& makeCarousel() {
    auto& v = scene.createObject("deck").add<vrteska>();
    v.object().transform().setPosition({30, 0});
    v.aSource = &makePlayer();
    v.clip = sb::AudioClip{"hit"};
    return v;
  }
};

TEST_F(BladesTest, OnlyTheTwoCrusherWheelsTurnByName) {
  struct Case {
    const char* name;
    float degrees;  // after 0.5 s
  };
  // 150 degrees in 25 frames of 0.02 s is 300 degrees a second, with the two wheels turning
  // opposite ways. The last two names show that the match is on the exact, case-sensitive name.
  for (const Case& c : {Case{"drobilica1", -150}, Case{"drobilica2", 150}, Case{"saw1", 0}, Case{"Drobilica1", 0}}) {
    SCOPED_TRACE(c.name);
    cirkular& wheel = makeSaw(c.name);
    frames(25);
    // The remainder removes full turns, so a wheel that reports 210 instead of -150 still passes:
    // 210 + 150 is 360, which leaves 0.
    EXPECT_NEAR(std::remainder(wheel.transform().rotation() - c.degrees, 360.0f), 0, 0.5f);
  }
}

TEST_F(BladesTest, SawCutsOnceButKnocksAndSoundsAtEveryTouch) {
  cirkular& saw = makeSaw();
  stick& s = makeRagdoll({0, 0});
  frames(1);
  saw.onCollisionEnter(touching(part(s, 2)));
  EXPECT_FALSE(s.joint);
  EXPECT_FALSE(s.stay);
  EXPECT_TRUE(s.timer);
  EXPECT_EQ(countRoots("sawBlood(Clone)"), 1) << "its own blood template";
  EXPECT_TRUE(saw.aSource->isPlaying());
  EXPECT_EQ(saw.aSource2->clip().name, "splash");
  frames(1);
  for (int i = 0; i < mtest::kParts; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(hasHinge(s, i));
    const float expected = i == 2 ? 1000 : 0;  // the saw flings nothing but the part it hit
    // The knock may go to either side, hence the absolute value; just its size is fixed.
    EXPECT_NEAR(std::abs(lastForce(part(s, i)).x), expected, 1);
    EXPECT_NEAR(lastForce(part(s, i)).y, 0, 1);
  }
  // Cut already: no blood, no scream; the blood sound only when it has stopped; the knock always.
  saw.aSource->stop();
  std::uint64_t before = probe();
  // The loose part may already be moving, so the knock is worked out from the change in velocity:
  // change times mass divided by the step gives back the force of 1000.
  const sb::Vec2 v0 = part(s, 7).get<sb::RigidBody>()->velocity();
  saw.onCollisionEnter(touching(part(s, 7)));
  EXPECT_EQ(probe(), before + 1) << "the blood sound is still playing";
  EXPECT_FALSE(saw.aSource->isPlaying());
  EXPECT_EQ(countRoots("sawBlood(Clone)"), 1);
  frames(1);
  EXPECT_NEAR(std::abs(part(s, 7).get<sb::RigidBody>()->velocity().x - v0.x) * mtest::kPartMass / mtest::kStep, 1000, 1);
  saw.aSource2->stop();
  before = probe();
  saw.onCollisionEnter(touching(part(s, 8)));
  // One of the two is the probe and the other the blood sound, which leaves no room for a scream.
  EXPECT_EQ(probe(), before + 2) << "the blood sound again";
}

TEST_F(BladesTest, ARagdollIsCutOnceWhateverNumberOfHazardsTouchIt) {
  cirkular& saw = makeSaw();
  Ventilator& fan = makeFan(true);
  Laser& laser = scene.createObject("laser").add<Laser>();
  laser.aSource = &makePlayer();
  Skener& scanner = scene.createObject("skener").add<Skener>();
  stick& s = makeRagdoll({0, 0});
  // The laser goes first and makes the one real cut; each hazard after it meets a ragdoll whose
  // joint flag is already false.
  laser.onTriggerEnter(collider(s, 3));
  const std::uint64_t before = probe();
  saw.onCollisionEnter(touching(part(s, 4)));
  fan.onCollisionStay(touching(part(s, 5)));
  scanner.onTriggerEnter(collider(s, 6));
  laser.onTriggerEnter(collider(s, 7));
  EXPECT_EQ(bloodCount(), 1);
  // The saw and the fan spawn their own blood only when they do the cutting, so the single splash
  // counted above belongs to the laser.
  EXPECT_EQ(countRoots("sawBlood(Clone)"), 0);
  EXPECT_EQ(probe(), before + 3) << "only the saw's and the fan's blood sounds; no scream";
  EXPECT_FALSE(saw.aSource->isPlaying());
  EXPECT_FALSE(fan.aSource->isPlaying());
}

TEST_F(BladesTest, FanCutsAndFlingsWhileRunningAndHarmsNothingWhenStopped) {
  Ventilator& off = makeFan(false);
  stick& s = makeRagdoll({0, 0});
  frames(1);
  const float angle = off.transform().rotation();
  // A stay handler runs at each step of a contact, so several calls imitate a part resting on the
  // blades.
  for (int i = 0; i < 5; ++i) off.onCollisionStay(touching(part(s, 4)));
  frames(10);
  EXPECT_TRUE(s.joint);
  EXPECT_TRUE(s.stay);
  EXPECT_FLOAT_EQ(off.transform().rotation(), angle) << "stopped blades stand still";
  EXPECT_FALSE(off.aSource->isPlaying());
  EXPECT_FALSE(off.aSource2->isPlaying());
  EXPECT_EQ(countRoots("sawBlood(Clone)"), 0);

  Ventilator& on = makeFan(true);
  frames(1);
  // At 5000 degrees a second a 0.02 s step turns the blades by 100 degrees; clockwise is negative,
  // so adding the same amount must bring the angle back to 0.
  EXPECT_NEAR(std::remainder(on.transform().rotation() + 5000 * mtest::kStep, 360.0f), 0, 0.5f) << "clockwise";
  on.onCollisionStay(touching(part(s, 4)));
  EXPECT_FALSE(s.joint);
  EXPECT_TRUE(s.timer);
  EXPECT_EQ(countRoots("sawBlood(Clone)"), 1);
  // makeFan assigns no scream clips, so just the start of the name is checked; rfind with position
  // 0 can match nowhere but at the beginning.
  EXPECT_EQ(on.aSource->clip().name.rfind("scream", 0), 0u);
  frames(1);
  int pushed = 0;
  for (int i = 0; i < mtest::kParts; ++i) {
    EXPECT_FALSE(hasHinge(s, i)) << i;
    // Parts that got no noticeable push are tolerated: one part above the threshold is enough to
    // show that the fan flings.
    if (lastForce(part(s, i)).length() > 1) ++pushed;
  }
  EXPECT_GT(pushed, 0) << "the parts are flung";
  // Later steps of the same contact: the blood sound again once it stopped, nothing else.
  on.aSource->stop();
  on.aSource2->stop();
  on.onCollisionStay(touching(part(s, 4)));
  EXPECT_TRUE(on.aSource2->isPlaying());
  EXPECT_FALSE(on.aSource->isPlaying());
  EXPECT_EQ(countRoots("sawBlood(Clone)"), 1);
}

TEST_F(BladesTest, CarouselKnocksRagdollsAndHandItemsAsideAndNothingElse) {
  struct Case {
    const char* tag;
    float knock;  // 0: left alone
  };
  vrteska& deck = makeCarousel();
  // Tags must match exactly, so "Bomb" with a capital letter is left alone like an untagged item.
  for (const Case& c : {Case{"bomb", 10000}, Case{"gun", 10000}, Case{"spric", 10000}, Case{"noz", 10000},
                        Case{"soker", 10000}, Case{"busilica", 10000}, Case{"Untagged", 0}, Case{"Bomb", 0}}) {
    SCOPED_TRACE(c.tag);
    sb::Object& item = makeItem("item", c.tag, {0, 10});
    // The player is shared by all the cases, and without this stop a sound from the previous item
    // would pass as this one's.
    deck.aSource->stop();
    deck.onCollisionEnter(touching(item));
    EXPECT_EQ(deck.aSource->isPlaying(), c.knock > 0);
    frames(1);
    EXPECT_NEAR(std::abs(lastForce(item).x), c.knock, 1);
    // The next item is created at the same spot, so this one has to go first or the two would push
    // each other apart.
    scene.destroy(&item);
  }
  stick& s = makeRagdoll({0, 0});
  frames(1);
  deck.aSource->stop();
  deck.onCollisionEnter(touching(part(s, 9)));
  EXPECT_FALSE(s.stay) << "knocked off its feet";
  EXPECT_TRUE(s.joint) << "but not cut";
  EXPECT_EQ(s.health, 0);
  EXPECT_TRUE(s.object().get<sb::SoundPlayer>()->isPlaying());
  EXPECT_TRUE(deck.aSource->isPlaying());
  frames(1);
  // The joints pass the knock on from part to part but keep the total, so the force is checked on
  // the whole ragdoll's momentum: 50000 over a 0.02 s step gives 1000.
  EXPECT_NEAR(std::abs(momentum(s).x), 50000 * mtest::kStep, 1);
}

TEST_F(BladesTest, EveryHazardIgnoresBodiesThatAreNoRagdollParts) {
  cirkular& saw = makeSaw();
  Ventilator& fan = makeFan(true);
  vrteska& deck = makeCarousel();
  Laser& laser = scene.createObject("laser").add<Laser>();
  laser.aSource = &makePlayer();
  laser.aSource2 = &makePlayer();
  Skener& scanner = scene.createObject("skener").add<Skener>();
  tesla& coil = scene.createObject("coil").add<tesla>();
  Zica& wire = makeItem("zica", "Untagged", {-3, 0}).add<Zica>();
  // A tagged part whose parent is no ragdoll, and a plain crate.
  sb::Object& holder = scene.createObject("Stick(Clone)");
  // This body carries a ragdoll part's tag under a root with a ragdoll's name, yet the root has no
  // stick component. It catches a hazard that trusts the tag and then uses a controller that is
  // not there.
  sb::Object& stray = makeItem("arm", "telo1", {0, 0});
  stray.setParent(&holder);
  sb::Object& crate = makeItem("crate", "Untagged", {3, 0});
  frames(1);
  // Taken once before the loop, so a single reading afterwards covers both bodies and every
  // handler called on them.
  const std::uint64_t before = probe();
  for (sb::Object* o : {&stray, &crate}) {
    saw.onCollisionEnter(touching(*o));
    fan.onCollisionStay(touching(*o));
    deck.onCollisionEnter(touching(*o));
    laser.onTriggerEnter(*o->get<sb::Collider>());
    scanner.onTriggerEnter(*o->get<sb::Collider>());
    scanner.onCollisionStay(touching(*o));
    coil.onTriggerEnter(*o->get<sb::Collider>());
    wire.onCollisionEnter(touching(*o));
  }
  EXPECT_EQ(probe(), before + 1) << "no sound";
  EXPECT_EQ(bloodCount() + countRoots("sawBlood(Clone)"), 0);
  frames(1);
  EXPECT_NEAR(stray.get<sb::RigidBody>()->velocity().length(), 0, 1e-4f);
  EXPECT_NEAR(crate.get<sb::RigidBody>()->velocity().length(), 0, 1e-4f);
}

}  // namespace
