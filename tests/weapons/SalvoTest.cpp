// The rocket launcher's salvo: five rockets at 0, 0.4, 0.8, 1.2 and 1.6 s of game time with
// falling forces, placed and pushed by the launcher's pose, and a salvo that stops when its
// launcher goes.
#include "WeaponFixture.h"

#include <vector>

#include "weapons/Missile.h"
#include "weapons/RaketniSistem.h"

namespace {

using sandbox::ButtonKind;
using wtest::WeaponFixture;

struct SalvoTest : WeaponFixture {
  // Heavy and without a collider, so the rockets of a salvo never shove each other and one
  // step of force F leaves a rocket at F * step / 1000 units per second.
  static constexpr float kRocketMass = 1000;
  sb::Object& rocketTemplate = makeRocketTemplate();
  sb::Object& launcher = makeLauncher();
  RaketniSistem& salvo = makeSalvo();

  sb::Object& makeRocketTemplate() {
    sb::Object& r = scene.createTemplate("raketa");
    auto& body = r.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(kRocketMass);
    r.add<Missile>();
    return r;
  }

  sb::Object& makeLauncher() {
    sb::Object& l = scene.createObject("raketniSistem1(Clone)");
    l.transform().setPosition(sb::Vec2{1, 2});
    d.buttons.target(ButtonKind::RaketniSistem) = &l;
    return l;
  }

  RaketniSistem& makeSalvo() {
    sb::Object& o = scene.createObject("RocketSalvo");
    o.add<sb::SoundPlayer>().setClip(sb::AudioClip{"hit"});
    RaketniSistem& r = o.add<RaketniSistem>();
    r.raketa = &rocketTemplate;
    return r;
  }

  std::vector<sb::Object*> rockets() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : scene.roots())
      if (o->name() == "raketa(Clone)") out.push_back(o);
    return out;
  }
};

TEST_F(SalvoTest, FiveRocketsFourTenthsApartWithFallingForcesInGameTime) {
  struct Case {
    const char* what;
    float timeScale;
    int framesPerGap;  // frames of 0.02 s real time between two launches
  };
  for (const Case& c : {Case{"normal time", 1, 20}, Case{"slow motion", 0.25f, 80}}) {
    SCOPED_TRACE(c.what);
    for (sb::Object* r : rockets()) scene.destroy(r);
    frames(1);
    scene.time().setTimeScale(c.timeScale);
    scene.time().setFixedDeltaTime(0.02f * c.timeScale);
    salvo.Fire();
    ASSERT_EQ(rockets().size(), 1u) << "the first rocket leaves at once";
    EXPECT_TRUE(salvo.aSource->isPlaying());
    int frameCount = 0;
    std::vector<int> launchFrames;
    std::size_t seen = 1;
    while (frameCount < 5 * c.framesPerGap) {
      frames(1, 0.02f);
      ++frameCount;
      if (rockets().size() > seen) launchFrames.push_back(frameCount);
      seen = rockets().size();
    }
    const std::vector<int> expected{c.framesPerGap, 2 * c.framesPerGap, 3 * c.framesPerGap, 4 * c.framesPerGap};
    EXPECT_EQ(launchFrames, expected);
    EXPECT_EQ(salvo.d, 0);
    // The first step has passed for every rocket: its speed tells its force.
    const float forces[] = {50000, 48000, 32000, 20000, 20000};
    const auto fired = rockets();
    ASSERT_EQ(fired.size(), 5u);
    const float step = scene.time().fixedDeltaTime();
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_NEAR(fired[i]->get<sb::RigidBody>()->velocity().length() * kRocketMass / step, forces[i], 60) << i;
  }
  EXPECT_EQ(countRoots("boom(Clone)"), 10) << "a flash at every launch";
}

TEST_F(SalvoTest, RocketsLeaveFromTheTurnedSpawnPointPushedFromAboveTheCentre) {
  struct Case {
    float launcherAngle;
    sb::Vec2 offset;  // rocket position from the launcher's centre
  };
  // (2.3, 0.4) turned by the launcher's angle plus 130 degrees.
  for (const Case& c : {Case{0, {-1.785f, 1.505f}}, Case{90, {-1.505f, -1.785f}}}) {
    SCOPED_TRACE(c.launcherAngle);
    for (sb::Object* r : rockets()) scene.destroy(r);
    frames(1);
    launcher.transform().setRotation(c.launcherAngle);
    salvo.Fire();
    sb::Object* rocket = rockets().back();
    const sb::Vec2 at = rocket->transform().position().xy();
    EXPECT_NEAR(at.x, 1 + c.offset.x, 1e-3);
    EXPECT_NEAR(at.y, 2 + c.offset.y, 1e-3);
    EXPECT_NEAR(rocket->transform().rotation(), c.launcherAngle + 130, 1e-3);
    sb::Object* flash = scene.find("boom(Clone)");
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->transform().localScale().x, 4);
    frames(1);
    const sb::Vec2 way = rocket->get<sb::RigidBody>()->velocity().normalized();
    const sb::Vec2 expected = (c.offset - sb::Vec2{0, 0.83f}).normalized();
    EXPECT_NEAR(way.x, expected.x, 1e-3);
    EXPECT_NEAR(way.y, expected.y, 1e-3);
    salvo.stopSequences();
  }
}

TEST_F(SalvoTest, ASalvoStopsWhenItsLauncherIsDeletedAndNeedsALauncherToStart) {
  salvo.Fire();
  frames(25);  // 0.5 s: two rockets
  ASSERT_EQ(rockets().size(), 2u);
  scene.destroy(&launcher);
  frames(100);
  EXPECT_EQ(rockets().size(), 2u);
  EXPECT_FALSE(salvo.raketniSistem);

  d.buttons.target(ButtonKind::RaketniSistem) = nullptr;
  salvo.Fire();
  frames(30);
  EXPECT_EQ(rockets().size(), 2u) << "no launcher registered: nothing";
}

}  // namespace
