// The bow and its arrows: the draw and the one-second rhythm while held, the looks and the
// nocked arrow, aiming each physics step, and arrows that kill, bleed and go after 5 s.
#include "WeaponFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "weapons/Luk.h"
#include "weapons/Strela.h"
#include "weapons/SweptFlight.h"

namespace {

using wtest::WeaponFixture;

struct BowTest : WeaponFixture {
  sb::Object& arrowTemplate = makeArrowTemplate();

  void SetUp() override {
    WeaponFixture::SetUp();
    d.luk = {sb::Sprite{"bow_idle"}, sb::Sprite{"bow_drawn"}};
  }

  sb::Object& makeArrowTemplate() {
    sb::Object& a = scene.createTemplate("strela");
    auto& body = a.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(1);
    a.add<sb::Collider>().setBox({0.4f, 0.05f});
    a.add<Strela>();
    a.add<SweptFlight>();
    return a;
  }

  /// A bow lying at a point, made as a spawned copy is (its first draw starts at once).
  Luk& makeBow(sb::Vec2 at = {0, 0}) {
    sb::Object& b = scene.createObject("luk1(Clone)");
    b.transform().setPosition(at);
    b.add<sb::RigidBody>().setGravityScale(0);
    b.add<sb::Collider>().setBox({0.2f, 0.8f});
    b.add<sb::SpriteRenderer>().sprite = sb::Sprite{"bow_idle"};
    b.add<sb::SoundPlayer>().setClip(sb::AudioClip{"hit"});
    b.add<stickPress>();
    sb::Object& nocked = scene.createObject("nocked", &b);
    nocked.setActive(false);
    Luk& luk = b.add<Luk>();
    luk.strela = &arrowTemplate;
    return luk;
  }

  static void hold(Luk& bow, bool held = true) { bow.object().get<stickPress>()->press = held; }
  static bool drawn(Luk& bow) { return bow.object().get<sb::SpriteRenderer>()->sprite.name == "bow_drawn"; }
  static bool nocked(Luk& bow) { return bow.object().child(0)->activeSelf(); }
  int arrowCount() const { return countRoots("strela(Clone)"); }

  /// A bow that has lain long enough for the draw it started at its creation to have ended.
  Luk& restedBow(sb::Vec2 at = {0, 0}) {
    Luk& bow = makeBow(at);
    frames(60);
    return bow;
  }
};

TEST_F(BowTest, ANewBowShowsDrawnUntilTheNextStepUnlessHeld) {
  Luk& bow = makeBow();
  EXPECT_TRUE(drawn(bow));
  frames(1);
  EXPECT_FALSE(drawn(bow));
  EXPECT_FALSE(nocked(bow));
  frames(60);
  EXPECT_EQ(arrowCount(), 0) << "lying, it never shoots";
}

TEST_F(BowTest, HeldItShootsEverySecondAndLetGoItStops) {
  struct Case {
    int heldFrames;  // of 0.02 s
    int arrows;
  };
  // Shots come a second after the pick-up and every second after: at 1, 2 and 3 s.
  const Case cases[] = {{45, 0}, {49, 0}, {52, 1}, {175, 3}};
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    y += 10;  // clear of the earlier cases' arrows
    Luk& bow = restedBow({0, y});
    for (sb::Object* o : scene.roots())
      if (o->name() == "strela(Clone)") scene.destroy(o);
    frames(1);
    const int before = arrowCount();
    hold(bow);
    for (int i = 0; i < c.heldFrames; ++i) {
      frames(1);
      ASSERT_TRUE(drawn(bow)) << "held, it looks drawn all the time (frame " << i << ")";
      ASSERT_TRUE(nocked(bow));
    }
    hold(bow, false);
    frames(60);  // longer than a draw on the ground, shorter than an arrow lives
    EXPECT_FALSE(drawn(bow));
    EXPECT_FALSE(nocked(bow));
    EXPECT_EQ(arrowCount() - before, c.arrows);
  }
}

TEST_F(BowTest, ThePickUpRightAfterTheSpawnAddsASecondDraw) {
  // The draw begun at the bow's creation still runs a second later; held by then, it shoots
  // beside the one the pick-up began.
  Luk& bow = makeBow();
  hold(bow);
  frames(52);
  EXPECT_EQ(arrowCount(), 2);
}

TEST_F(BowTest, ItTurnsToTheNearestTorsoAndLoosesTheArrowAlongItself) {
  Luk& bow = restedBow({1, 1});
  makeRagdoll({1, 6});   // straight above, 5 away
  makeRagdoll({-8, 1});  // 9 away
  hold(bow);
  frames(1);
  EXPECT_NEAR(bow.rot_z, 90, 1e-3);
  EXPECT_NEAR(bow.transform().rotation(), 90, 1e-3);
  EXPECT_NEAR(bow.diff.y, 1, 1e-4);
  frames(51);  // the shot, then the step that pushes it
  sb::Object* arrow = scene.find("strela(Clone)");
  ASSERT_NE(arrow, nullptr);
  // Spawned 0.5 in front along the bow's x axis and pushed once, straight on: 1500 for one step
  // on a mass of 1 is 30 units/s.
  const sb::Vec2 v = arrow->get<sb::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, 0, 1e-3);
  EXPECT_NEAR(v.y, 30, 0.05);
  EXPECT_NEAR(arrow->transform().rotation(), 90, 1e-3);
}

// Held as a player holds it: in gravity, on the pointer's pin, with its centre of mass off the
// pin (the bow's collider sits 0.06 off its origin, towards the grip, and a player grabs it
// anywhere). Gravity turns it about the pin a little every step; the aim must take that spin
// away, or each step carries the bow past the aim and the arrows leave below the torso.
TEST_F(BowTest, HeldOnThePinInGravityItStaysOnTheTorsoAndItsArrowsLeaveAtIt) {
  struct Case {
    const char* grip;
    sb::Vec2 pin;  // from the bow's origin, in the world (the bow starts level)
  };
  const Case cases[] = {{"at its origin", {0, 0}}, {"at the grip", {0.16f, 0}}, {"near a tip", {0.05f, 0.35f}}};
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grip);
    for (sb::Object* o : scene.roots())
      if (o->name() == "strela(Clone)") scene.destroy(o);
    y += 20;
    const sb::Vec2 at{-3.5f, y};
    sb::Object& torso = scene.createObject("torso");
    torso.setTag("telo1");
    torso.transform().setPosition(sb::Vec2{0, y - 0.4f});
    Luk& bow = restedBow(at);
    sb::Object& b = bow.object();
    auto& body = *b.get<sb::RigidBody>();
    body.setGravityScale(1);
    body.setMass(0.6f);
    body.setAngularDrag(0.5f);
    b.get<sb::Collider>()->setBox({0.22f, 0.9f}, {0.06f, 0});
    sb::Object& pin = scene.createObject("pin");
    pin.transform().setPosition(at + c.pin);
    pin.add<sb::RigidBody>().setKinematic(true);
    pin.add<sb::HingeJoint>().setConnectedBody(&body);
    hold(bow);

    float fastest = 0, furthest = 0;
    std::vector<sb::Vec2> arrowsFrom;
    std::vector<sb::Ref<sb::Object>> arrows;
    for (int step = 0; step < 200; ++step) {  // 4 s
      frames(1);
      const sb::Vec2 here = b.transform().position().xy();
      const sb::Vec2 toTorso = torso.transform().position().xy() - here;
      const float aim = std::atan2(toTorso.y, toTorso.x) * sb::kRadToDeg;
      if (step > 5) {
        fastest = std::max(fastest, std::abs(body.angularVelocity()));
        furthest = std::max(furthest, std::abs(std::remainder(b.transform().rotation() - aim, 360.f)));
      }
      for (sb::Object* o : scene.roots())
        if (o->name() == "strela(Clone)" && std::find(arrows.begin(), arrows.end(), sb::Ref<sb::Object>(o)) == arrows.end()) {
          arrows.emplace_back(o);
          arrowsFrom.push_back(here);
        }
    }
    EXPECT_LT(fastest, 30) << "degrees a second: it hangs at its aim, it does not spin up";
    EXPECT_LT(furthest, 1) << "degrees off the torso at the end of a step";
    ASSERT_EQ(arrows.size(), 3u);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      const sb::Vec2 v = arrows[i]->get<sb::RigidBody>()->velocity();
      const sb::Vec2 toTorso = torso.transform().position().xy() - arrowsFrom[i];
      const float off = std::remainder(std::atan2(v.y, v.x) - std::atan2(toTorso.y, toTorso.x), 2 * 3.14159265f);
      EXPECT_LT(std::abs(off) * sb::kRadToDeg, 2) << "arrow " << i << " leaves at the torso";
    }
    hold(bow, false);
    scene.destroy(&pin);
    scene.destroy(&b);
    scene.destroy(&torso);
    frames(1);
  }
}

TEST_F(BowTest, AnArrowKillsAStandingRagdollBleedsItAndGoesFiveSecondsAfterTheShot) {
  Luk& bow = restedBow({0, 0});
  stick& target = makeRagdoll({4, 0});
  ASSERT_EQ(target.health, 10);
  hold(bow);
  frames(51);
  ASSERT_EQ(arrowCount(), 1);
  const sb::Ref<sb::Object> arrow = scene.find("strela(Clone)");
  hold(bow, false);
  frames(20);  // 4 units at 30 units/s
  EXPECT_EQ(target.health, 0);
  EXPECT_FALSE(target.stay);
  EXPECT_EQ(bloodCount(), 1);
  EXPECT_TRUE(arrow->get<Strela>()->contact);
  frames(227);  // 4.96 s after the shot
  EXPECT_TRUE(arrow);
  frames(3);
  EXPECT_FALSE(arrow);
}

TEST_F(BowTest, AnArrowUsesItselfUpOnTheFirstRagdollPartOnly) {
  struct Case {
    const char* what;
    bool standing;
    int health;  // after the hit
    bool screams;
  };
  for (const Case& c : {Case{"standing", true, 0, true}, Case{"dead", false, 0, false}}) {
    SCOPED_TRACE(c.what);
    sb::Object* a = scene.spawn(&arrowTemplate, {-30, 30}, 0);
    a->setActive(true);
    Strela& arrow = *a->get<Strela>();
    sb::Object& wall = scene.createObject("Zid2");
    sb::Collision onWall;
    onWall.collider = &wall.add<sb::Collider>();
    onWall.object = &wall;
    arrow.onCollisionEnter(onWall);
    EXPECT_FALSE(arrow.contact) << "a wall does not use it up";
    stick& target = makeRagdoll({20, 0});
    if (!c.standing) target.stayOff();
    const int bloodBefore = bloodCount();
    arrow.onCollisionEnter(touching(target, 3));
    arrow.onCollisionEnter(touching(target, 1));
    EXPECT_EQ(target.health, c.health);
    EXPECT_EQ(screaming(target), c.screams);
    EXPECT_EQ(bloodCount() - bloodBefore, 1);
    EXPECT_TRUE(arrow.contact);
    scene.destroy(&target.object());
    frames(1);
  }
}

}  // namespace
