/*
 * Checks the laser, the scanner, the tesla coil and the live wire by calling their trigger and
 * contact handlers with a chosen ragdoll part. The flags on the ragdoll, such as joint, stay and
 * health, can be read right after the call, while pushes need one more frame before they appear as
 * force or momentum. Started sounds are measured as the difference of two probe() readings, of
 * which one unit is the probe itself. The laser and the scanner cut a ragdoll once, whereas the
 * coil and the wire act again at every new touch.
 */
#include "MachinesFixture.h"

#include "machines/Laser.h"
#include "machines/Skener.h"
#include "machines/Zica.h"
#include "machines/tesla.h"
#include "machines/teslaEffect.h"

namespace {

using mtest::MachinesFixture;

// Compares with a margin of less than 1, because a force worked back from a velocity carries
// rounding: 999.6 still counts as 1000.
bool isOneOf(float v, std::initializer_list<float> options) {
  for (float o : options)
    if (std::abs(v - o) < 1) return true;
  return false;
}

struct ElectricTest : MachinesFixture {
  sb::SoundPlayer& scream = makePlayer();
  sb::SoundPlayer& cutSound = makePlayer();

  Laser& makeLaser() {
    auto& l = scene.createObject("laser").add<Laser>();
    l.object().transform().setPosition({20, 20});
    l.aSource = &scream;
    l.aSource2 = &cutSound;
    return l;
  }

  Skener& makeScanner() {
    sb::Object& o = scene.createObject("skener");
    o.transform().setPosition({-20, 20});
    // The scanner's aSource is not filled in here; it picks up the players of its own object in
    // the order they were added. The first becomes the voice for screams and the second keeps the
    // scanner's own clip, so swapping these two lines would swap their roles.
    o.add<sb::SoundPlayer>();
    o.add<sb::SoundPlayer>().setClip(sb::AudioClip{"zap"});
    return o.add<Skener>();
  }

  sb::Object& sparkTemplate = makeSparkTemplate();
  sb::Object& makeSparkTemplate() {
    sb::Object& t = scene.createTemplate("struja");
    t.add<sb::SpriteRenderer>();
    t.add<teslaEffect>();
    return t;
  }

  tesla& makeCoil() {
    sb::Object& o = scene.createObject("tesla");
    o.transform().setPosition({10, -10});
    auto& t = o.add<tesla>();
    t.aSource = &o.add<sb::SoundPlayer>();
    t.clip = sb::AudioClip{"zap"};
    t.stickClip = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    t.struja = &sparkTemplate;
    return t;
  }

  std::vector<sb::Object*> sparks() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : scene.roots())
      if (o->name() == "struja(Clone)" && !o->destroyPending()) out.push_back(o);
    return out;
  }
};

TEST_F(ElectricTest, LaserCutsTheWholeRagdollAndFlingsEveryPart) {
  Laser& laser = makeLaser();
  stick& s = makeRagdoll({0, 0});
  frames(1);
  laser.onTriggerEnter(collider(s, 4));
  EXPECT_FALSE(s.joint);
  EXPECT_FALSE(s.stay);
  EXPECT_TRUE(s.timer);
  EXPECT_EQ(bloodCount(), 1);
  EXPECT_TRUE(scream.isPlaying());
  EXPECT_EQ(cutSound.clip().name, "cut");
  EXPECT_TRUE(cutSound.isPlaying());
  frames(1);
  for (int i = 0; i < mtest::kParts; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(hasHinge(s, i));
    const sb::Vec2 f = lastForce(part(s, i));
    // The push is drawn in whole thousands for each axis separately, so a test can check
    // membership in the set but not one exact value. Zero on both axes is a valid draw.
    EXPECT_TRUE(isOneOf(f.x, {-2000, -1000, 0, 1000})) << f.x;
    EXPECT_TRUE(isOneOf(f.y, {0, 1000, 2000})) << f.y;
  }
  frames(100);
  // With the frame above, 101 frames of 0.02 s have passed since the cut, just over the 2 s the
  // ragdoll has left.
  EXPECT_EQ(countRoots("Stick(Clone)"), 0) << "gone 2 s after the cut";
}

TEST_F(ElectricTest, ABeamIgnoresACutRagdollAndTheCutSoundDoesNotStack) {
  Laser& laser = makeLaser();
  stick& first = makeRagdoll({0, 0});
  stick& second = makeRagdoll({5, 0});
  // No frame runs after this cut, so the cut sound it starts is still playing during both checks
  // below.
  laser.onTriggerEnter(collider(first, 0));
  // A second limb of the same ragdoll in the same step: nothing more.
  std::uint64_t before = probe();
  laser.onTriggerEnter(collider(first, 3));
  EXPECT_EQ(probe(), before + 1) << "no sound";
  EXPECT_EQ(bloodCount(), 1);
  // Another ragdoll while the cut still sounds: its scream only.
  before = probe();
  laser.onTriggerEnter(collider(second, 1));
  // The second ragdoll is really cut, with its own scream and blood; just the cut sound is held
  // back, because its player is still busy.
  EXPECT_EQ(probe(), before + 2) << "one scream, no second cut sound";
  EXPECT_FALSE(second.joint);
  EXPECT_EQ(bloodCount(), 2);
}

TEST_F(ElectricTest, ScannerFreesOnlyTheEvenPartsAndSoundsEveryTime) {
  Skener& scanner = makeScanner();
  ASSERT_EQ(scanner.aSource.size(), 2u) << "its own sound players, in order";
  stick& s = makeRagdoll({0, 0});
  frames(1);
  scanner.onTriggerEnter(collider(s, 1));
  EXPECT_FALSE(s.joint);
  EXPECT_TRUE(s.timer);
  EXPECT_EQ(scanner.aSource[0]->clip().name.rfind("scream", 0), 0u);
  EXPECT_TRUE(scanner.aSource[1]->isPlaying());
  frames(1);
  for (int i = 0; i < mtest::kParts; ++i) {
    SCOPED_TRACE(i);
    const bool even = i % 2 == 0;
    // Part 1 has no hinge of its own even in a whole ragdoll, so it is left out: after the cut
    // part 3 still has its hinge, while parts 1 and 2 have none.
    EXPECT_EQ(hasHinge(s, i), !even && i != 1);
    const sb::Vec2 f = lastForce(part(s, i));
    if (even) {
      EXPECT_TRUE(isOneOf(f.x, {-2000, -1000, 0, 1000}) && isOneOf(f.y, {0, 1000, 2000})) << f.x << ", " << f.y;
    } else {
      EXPECT_NEAR(f.length(), 0, 1) << "odd parts keep their joints and get no push";
    }
  }
  // Its own sound starts over at every cut, even while it plays.
  stick& other = makeRagdoll({5, 0});
  const std::uint64_t before = probe();
  scanner.onTriggerEnter(collider(other, 0));
  // The probe accounts for one of the three. Unlike the laser's cut sound, the scanner's is
  // started again without waiting for the earlier one to end.
  EXPECT_EQ(probe(), before + 3) << "scream and the scanner's sound";
}

TEST_F(ElectricTest, ScannerBeltCarriesOnlyRagdollPartsLeft) {
  Skener& scanner = makeScanner();
  stick& s = makeRagdoll({0, 0});
  sb::Object& crate = makeItem("crate", "Untagged");
  part(s, 5).get<sb::RigidBody>()->setVelocity({3, 2});
  crate.get<sb::RigidBody>()->setVelocity({3, 2});
  scanner.onCollisionStay(touching(part(s, 5)));
  scanner.onCollisionStay(touching(crate));
  // The belt sets the horizontal speed outright and keeps the vertical one, so {3, 2} becomes {-6,
  // 2}. The velocity is written directly, which is why no frame is needed before the check.
  EXPECT_EQ(part(s, 5).get<sb::RigidBody>()->velocity(), (sb::Vec2{-6, 2}));
  EXPECT_EQ(crate.get<sb::RigidBody>()->velocity(), (sb::Vec2{3, 2}));
  EXPECT_TRUE(s.joint) << "the belt cuts nothing";
}

TEST_F(ElectricTest, TeslaKicksAndSparksAtEveryEntryAndSparksGoByThemselves) {
  tesla& coil = makeCoil();
  stick& s = makeRagdoll({0, 0});
  frames(1);
  coil.onTriggerEnter(collider(s, 3));
  EXPECT_EQ(s.health, 0);
  EXPECT_FALSE(s.stay);
  EXPECT_TRUE(s.joint) << "electrocuted, not cut";
  EXPECT_TRUE(s.object().get<sb::SoundPlayer>()->isPlaying()) << "the scream on the ragdoll's voice";
  EXPECT_EQ(coil.aSource->clip().name, "zap");
  std::vector<sb::Object*> lit = sparks();
  ASSERT_EQ(lit.size(), 5u);
  for (std::size_t i = 0; i < lit.size(); ++i) {
    SCOPED_TRACE(i);
    const sb::Vec3 p = lit[i]->transform().position();
    // The first four sparks scatter around a point 1 above the coil, which stands at {10, -10}: x
    // from 8.5 to 11.5 and y from -9.4 to -8.6. The fifth sits on the part that entered, shifted
    // sideways at most. Telling them apart by index relies on that spawn order.
    if (i < 4) {
      EXPECT_LE(std::abs(p.x - 10), 1.5f);
      EXPECT_LE(std::abs(p.y - (-10 + 1)), 0.4f);
    } else {
      EXPECT_LE(std::abs(p.x - part(s, 3).transform().position().x), 0.5f);
      EXPECT_FLOAT_EQ(p.y, part(s, 3).transform().position().y);
    }
    EXPECT_EQ(lit[i]->get<sb::SpriteRenderer>()->sprite.name.rfind("spark", 0), 0u);
    EXPECT_TRUE(lit[i]->activeSelf());
  }
  frames(1);
  // The kick lands on one part but spreads through the joints, so the sum over all parts is
  // compared: 30000 over a 0.02 s step is 600.
  EXPECT_NEAR(std::abs(momentum(s).x), 30000 * mtest::kStep, 1) << "a kick of 30000 for one step";
  EXPECT_NEAR(momentum(s).y, 0, 1);
  // A dead ragdoll entering again is struck again.
  const sb::Vec2 before = momentum(s);
  coil.onTriggerEnter(collider(s, 6));
  // The first five sparks are just one frame old and still alive, so the second strike brings the
  // count to ten.
  EXPECT_EQ(sparks().size(), 10u);
  frames(1);
  EXPECT_NEAR(std::abs(momentum(s).x - before.x), 30000 * mtest::kStep, 1);
  // Sparks live about 0.1 s.
  frames(5);
  // The younger sparks have now lived six frames, 0.12 s at 0.02 s each, and the older ones one
  // frame more.
  EXPECT_TRUE(sparks().empty());
}

TEST_F(ElectricTest, TeslaTakesOnlyRagdollsSpawnedFromTheThreeTemplates) {
  tesla& coil = makeCoil();
  // Each of these is a complete ragdoll that fails by its root's name alone: no copy suffix, a
  // small first letter, or a different template.
  for (const char* name : {"Stick", "stick(Clone)", "Crate(Clone)"}) {
    SCOPED_TRACE(name);
    stick& s = makeRagdoll({0, 0}, name);
    coil.onTriggerEnter(collider(s, 1));
    EXPECT_TRUE(s.stay);
    EXPECT_EQ(s.health, 10);
  }
  EXPECT_TRUE(sparks().empty());
  for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"}) {
    stick& s = makeRagdoll({0, 0}, name);
    coil.onTriggerEnter(collider(s, 2));
    EXPECT_FALSE(s.stay) << name;
  }
}

TEST_F(ElectricTest, LiveWireHurtsTheStandingAndRepelsEveryone) {
  sb::Object& wire = makeItem("zica", "Untagged", {0, 0});
  Zica& zica = wire.add<Zica>();
  stick& s = makeRagdoll({3, 4});
  frames(1);
  // Worked out before the contact, since the push moves the part. A part exactly at {3, 4} would
  // give {0.6, 0.8}, and so a push of {4200, 5600}.
  const sb::Vec2 away = (part(s, 0).transform().position().xy() - sb::Vec2{0, 0}).normalized();
  zica.onCollisionEnter(touching(part(s, 0)));
  EXPECT_EQ(s.health, 8);
  EXPECT_TRUE(s.object().get<sb::SoundPlayer>()->isPlaying());
  frames(1);
  const sb::Vec2 push = momentum(s) / mtest::kStep;
  EXPECT_NEAR(push.x, away.x * 7000, 5);
  EXPECT_NEAR(push.y, away.y * 7000, 5);

  // Lying: pushed, but no damage and no scream.
  s.stayOff();
  s.object().get<sb::SoundPlayer>()->stop();
  const sb::Vec2 before = momentum(s);
  zica.onCollisionEnter(touching(part(s, 9)));
  // The zero comes from stayOff, which empties the health when it brings the ragdoll down; the
  // wire takes nothing further.
  EXPECT_EQ(s.health, 0);
  EXPECT_FALSE(s.object().get<sb::SoundPlayer>()->isPlaying());
  frames(1);
  // Part 9 lies in another direction from the wire than part 0 did, so just the length of the push
  // is compared.
  EXPECT_NEAR((momentum(s) - before).length() / mtest::kStep, 7000, 5);
}

}  // namespace
