// The movers' rules: the magnet's pull, the trumpet's reach and sound, the rollers' spin, the
// trampoline's bounce, the vehicles' 2 s drive and the plane's course.
#include <cmath>
#include <string>

#include "MoversFixture.h"
#include "machines/Auto.h"
#include "machines/Plane.h"
#include "machines/Truba.h"
#include "machines/magnet.h"
#include "machines/skakaonica.h"
#include "machines/traka.h"
#include "platform/core/Random.h"

namespace {

using mvtest::MoversFixture;

// Forces added in a frame's update act in the next frame's physics step, so after two frames
// of 0.02 s a body of mass 1 has had one step of the pull: 80 x 0.02 = 1.6 units a second.
TEST_F(MoversFixture, MagnetPullsEveryBodyInRangeAlikeButNotBloodAndOnlyWhileOn) {
  struct Case {
    const char* what;
    const char* name;
    float x;       // the body's centre; its box reaches 0.2 nearer
    bool on;
    float speed;   // expected speed towards the magnet
  };
  const Case cases[] = {
      {"off", "crate", 1, false, 0},
      {"one unit away", "crate", 1, true, 1.6f},
      {"collider reaching just inside 11", "crate", 11.1f, true, 1.6f},
      {"collider wholly beyond 11", "crate", 11.3f, true, 0},
      {"a blood splash", "blood(Clone)", 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sb::Scene fresh("SampleScene");
    gametest::makeMainCamera(fresh);
    sb::Object& m = fresh.createObject("magnet1(Clone)");
    m.add<magnet>().magnetOn = c.on;
    sb::Object& o = fresh.createObject(c.name);
    o.transform().setPosition(sb::Vec2{c.x, 0});
    auto& body = o.add<sb::RigidBody>();
    body.setGravityScale(0);
    o.add<sb::Collider>().setBox({0.4f, 0.4f});
    fresh.frame(0.02f);
    fresh.frame(0.02f);
    EXPECT_NEAR(body.velocity().x, -c.speed, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-4f);
  }
}

TEST_F(MoversFixture, MagnetPullsABodyOnceForEachOfItsColliders) {
  sb::Object& m = scene.createObject("magnet1(Clone)");
  m.add<magnet>().magnetOn = true;
  sb::Object& o = makeBody("crate", {-2, 0});
  o.add<sb::Collider>().setCircle(0.2f);
  frames(2);
  EXPECT_NEAR(velocity(o).x, 3.2f, 1e-3f);
}

struct TrumpetTest : MoversFixture {
  sb::Object& horn = makeTrumpet();
  Truba& truba = *horn.get<Truba>();

  sb::Object& makeTrumpet() {
    sb::Object& t = scene.createObject("truba1(Clone)");
    auto& body = t.add<sb::RigidBody>();
    body.setGravityScale(0);
    t.add<sb::Collider>().setBox({1, 0.3f});
    t.add<sb::SoundPlayer>().setClip(sb::AudioClip{"horn"});
    t.add<stickPress>();
    t.add<Truba>();
    sb::Object& waves = scene.createObject("waves", &t);
    waves.setActive(false);
    return t;
  }
  void hold(bool held) { horn.get<stickPress>()->press = held; }
  bool sounding() const { return horn.get<sb::SoundPlayer>()->isPlaying(); }
  bool waves() const { return horn.child(0)->activeSelf(); }
};

TEST_F(TrumpetTest, HeldItAimsAndKnocksDownAStandingRagdollNearerThanThree) {
  struct Case {
    sb::Vec2 torso;
    bool held;
    bool knocked;
    float angle;
  };
  const Case cases[] = {
      {{2.9f, 0}, true, true, 0},
      {{3.0f, 0}, true, false, 0},
      {{0, 2.9f}, true, true, 90},
      {{-2.0f, -2.0f}, true, true, -135},
      {{1.0f, 0}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "torso at " << c.torso.x << ", " << c.torso.y << (c.held ? " held" : " lying"));
    horn.transform().setRotation(0);
    stick& ragdoll = makeRagdoll(c.torso);
    hold(c.held);
    frames(1);
    EXPECT_EQ(!ragdoll.stay, c.knocked);
    EXPECT_NEAR(horn.transform().rotation(), c.angle, 0.01f);
    if (c.held) {
      EXPECT_NEAR(truba.rot_z, c.angle, 0.01f);
    }
    scene.destroy(&ragdoll.object());
    frames(1);
  }
}

TEST_F(TrumpetTest, SoundsWithItsWavesOnlyWhileHeldEvenWithNoRagdollAround) {
  horn.transform().setRotation(30);
  frames(2);
  EXPECT_FALSE(sounding());
  EXPECT_FALSE(waves());
  hold(true);
  frames(1);
  EXPECT_TRUE(sounding());
  EXPECT_TRUE(waves());
  EXPECT_NEAR(horn.transform().rotation(), 30, 0.01f);  // nothing to aim at
  // Let go mid-sound: silent and waves hidden at the next step.
  hold(false);
  frames(1);
  EXPECT_FALSE(sounding());
  EXPECT_FALSE(waves());
}

TEST_F(MoversFixture, RollerSpinsClockwiseAtTwoThousandWhateverHitIt) {
  sb::Object& roller = makeBody("roller", {0, 0});
  auto& spin = roller.add<traka>();
  frames(1);
  EXPECT_EQ(spin.rig.get(), roller.get<sb::RigidBody>());
  roller.get<sb::RigidBody>()->setAngularVelocity(300);
  frames(1);
  // Set before the step; the step's angular damping takes a little off.
  EXPECT_NEAR(roller.get<sb::RigidBody>()->angularVelocity(), traka::kSpin, 10);
}

struct TrampolineTest : MoversFixture {
  sb::Object& bed = makeBed();
  skakaonica& jump = *bed.get<skakaonica>();

  sb::Object& makeBed() {
    sb::Object& t = scene.createObject("skakaonica1(Clone)");
    t.add<sb::SpriteRenderer>().sprite = sb::Sprite{"bed_rest"};
    t.add<sb::Collider>().setTrigger(true);
    t.add<skakaonica>();
    return t;
  }
};

// Called as the physics would when something enters the bed's trigger; the push then acts in
// the next step: 30000 x 0.02 / 20 = 30 units a second for a part of mass 20.
TEST_F(TrampolineTest, BouncesRagdollPartsOnly) {
  struct Case {
    const char* what;
    const char* parentTag;  // nullptr: no parent
    bool bounced;
  };
  const Case cases[] = {
      {"a ragdoll part", "stick", true},
      {"a part of an item tagged otherwise", "telo1", false},
      {"a loose item", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sb::Object* parent = nullptr;
    if (c.parentTag) {
      parent = &scene.createObject("owner");
      parent->setTag(c.parentTag);
    }
    sb::Object& part = makeBody("part", {0, 5}, 20);
    if (parent) part.setParent(parent);
    part.get<sb::RigidBody>()->setVelocity({0, 0});
    jump.onTriggerEnter(*part.get<sb::Collider>());
    frames(1);
    EXPECT_NEAR(velocity(part).y, c.bounced ? 30 : 0, 0.01f);
    EXPECT_EQ(jump.jump, c.bounced);
    EXPECT_EQ(spriteOf(bed), c.bounced ? "bed_pressed" : "bed_rest");
    frames(10);
    scene.destroy(parent ? parent : &part);
    frames(1);
  }
}

TEST_F(TrampolineTest, PressedPictureLastsPointOneSecondFromTheFirstBounce) {
  sb::Object& root = scene.createObject("Stick(Clone)");
  root.setTag("stick");
  sb::Object& foot = makeBody("foot", {0, 0});
  foot.setParent(&root);
  jump.onTriggerEnter(*foot.get<sb::Collider>());
  frames(3);  // 0.06 s
  jump.onTriggerEnter(*foot.get<sb::Collider>());
  EXPECT_EQ(spriteOf(bed), "bed_pressed");
  frames(2);  // 0.10 s: not yet past
  EXPECT_EQ(spriteOf(bed), "bed_pressed");
  frames(1);  // 0.12 s
  EXPECT_EQ(spriteOf(bed), "bed_rest");
  EXPECT_FALSE(jump.jump);
  EXPECT_EQ(jump.timerJump, 0);
}

// The drive lasts 2 s of game time at any time scale; the push goes in once a frame, each
// frame's push acting for one physics step, so a frame of 1/60 s at 0.02 s steps adds
// push x 0.02 to the momentum.
TEST_F(MoversFixture, VehicleDrivesTwoSecondsOfGameTimeThenStops) {
  struct Case {
    const char* name;
    float timeScale;
    float push;
  };
  const Case cases[] = {
      {"bus1(Clone)", 1, Auto::kBusPush},
      {"buldozer1(Clone)", 1, Auto::kBulldozerPush},
      {"tenk3(Clone)", 1, Auto::kBusPush},
      {"bus1(Clone)", 0.25f, Auto::kBusPush},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " at time scale " << c.timeScale);
    sb::Scene fresh("SampleScene");
    gametest::makeMainCamera(fresh);
    fresh.time().setTimeScale(c.timeScale);
    fresh.time().setFixedDeltaTime(0.02f * c.timeScale);
    sb::Object& v = fresh.createObject(c.name);
    auto& body = v.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(1000);
    v.add<sb::Collider>().setBox({3, 1});
    auto& drive = v.add<Auto>();
    drive.go = true;
    int driven = 0;
    double drivenFor = 0;
    while (drive.go) {
      fresh.frame(1.0f / 60);
      ++driven;
      drivenFor = fresh.time().time();
      ASSERT_LT(driven, 2000);
    }
    EXPECT_NEAR(drivenFor, 2.0, fresh.time().deltaTime() * 1.01);
    EXPECT_EQ(drive.timer, 0);
    for (int i = 0; i < 10; ++i) fresh.frame(1.0f / 60);  // the last push acts in the next step
    const float speed = body.velocity().x;
    const float expected = -c.push * static_cast<float>(driven) * fresh.time().fixedDeltaTime() / 1000;
    EXPECT_NEAR(speed, expected, std::abs(expected) * 0.02f);
    for (int i = 0; i < 30; ++i) fresh.frame(1.0f / 60);
    EXPECT_NEAR(body.velocity().x, speed, 1e-3f);
    EXPECT_FALSE(drive.go);
  }
}

struct PlaneTest : MoversFixture {
  sb::Object& plane = makePlane();
  Plane& flight = *plane.get<Plane>();

  sb::Object& makePlane() {
    sb::Random::seed(7);
    sb::Object& p = scene.createObject("plane1(Clone)");
    p.add<sb::RigidBody>().setMass(50);
    p.add<sb::Collider>().setBox({2.7f, 0.5f});
    p.add<Plane>();
    return p;
  }
  sb::Collision touching(const std::string& name) {
    sb::Object& o = scene.createObject(name);
    sb::Collision c;
    c.collider = &o.add<sb::Collider>();
    c.object = &o;
    return c;
  }
};

TEST_F(PlaneTest, FacesItsDrawnSideAndHoldsItsSpeed) {
  ASSERT_TRUE(flight.side == 1 || flight.side == -1);
  EXPECT_EQ(plane.transform().localScale().x, static_cast<float>(flight.side));
  EXPECT_EQ(flight.rb.get(), plane.get<sb::RigidBody>());
  frames(1);
  const float vy = velocity(plane).y;
  EXPECT_NEAR(velocity(plane).x, 13.0f * static_cast<float>(flight.side), 1e-3f);
  frames(1);
  // Replaced by 0.28 minus itself, then one step of gravity.
  EXPECT_NEAR(velocity(plane).y, 0.28f - vy - 9.81f * 0.02f, 1e-3f);
}

TEST_F(PlaneTest, TurnsAtEachOfTheTwoWallsAndNowhereElse) {
  struct Case {
    const char* name;
    bool turns;
  };
  const Case cases[] = {{"Zid2", true}, {"Zid3", true}, {"zid2", false}, {"Zid1", false}, {"Ground", false},
                        {"Zid3(Clone)", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = flight.side;
    flight.onCollisionEnter(touching(c.name));
    EXPECT_EQ(flight.side, c.turns ? -before : before);
    EXPECT_EQ(plane.transform().localScale().x, static_cast<float>(flight.side));
  }
}

}  // namespace
