// The vehicle weapon buttons: where a shot leaves and which way it is pushed, the rocket's
// quarter turn, and the machine gun's five-shot burst that stops with its tank.
#include <cmath>

#include "ExplosivesFixture.h"
#include "explosives/buttonGlobalGO.h"
#include "game/ComponentTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"
#include "weapons/metak1.h"

namespace {

struct VehicleWeaponsTest : sbtest::ExplosivesFixture {
  sb::Object& bulletTemplate = makeProjectile("bullet");
  sb::Object& buttonObject = makeButton();
  buttonGlobalGO& button = *buttonObject.get<buttonGlobalGO>();

  sb::Object& makeProjectile(const std::string& name) {
    sb::Object& t = scene.createTemplate(name);
    t.add<sb::RigidBody>().setGravityScale(0);
    t.add<metak1>();
    return t;
  }
  sb::Object& makeButton() {
    game::registerAllComponents();
    sb::Object& o = scene.createObject("button");
    o.add<sb::UiImage>();
    o.add<sb::Button>();
    scene.createObject("Word", &o).add<sb::Label>();
    auto& g = o.add<buttonGlobalGO>();
    g.aSource = &o.add<sb::SoundPlayer>();
    g.metak = &bulletTemplate;
    d.tenkButton = d.raketniSistemButton = d.tenkMitraljezacButton = &o;
    return o;
  }
  sb::Object& vehicle(const std::string& name, sb::Vec2 at, float rotation) {
    sb::Object& v = scene.createObject(name);
    v.transform().setPosition(at);
    v.transform().setRotation(rotation);
    sandbox::registerPressed(d, v);
    return v;
  }
  std::vector<sb::Object*> bullets() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : scene.roots())
      if (o->name() == "bullet(Clone)") out.push_back(o);
    return out;
  }
  static sb::Vec2 turned(sb::Vec2 v, float deg) {
    const float a = deg * 3.14159265f / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
  }
};

TEST_F(VehicleWeaponsTest, ATiltedCannonTankFiresFromItsTurnedMuzzleAwayFromItsAimPoint) {
  sb::Object& tank = vehicle("tenk3(Clone)", {2, 1}, 30);
  button.onClickTank();
  ASSERT_EQ(bullets().size(), 1u);
  sb::Object& shell = *bullets()[0];
  const sb::Vec2 muzzle = sb::Vec2{2, 1} + turned({-2.7f, 0.85f}, 30);
  EXPECT_NEAR(shell.transform().position().x, muzzle.x, 1e-3);
  EXPECT_NEAR(shell.transform().position().y, muzzle.y, 1e-3);
  EXPECT_EQ(shell.get<metak1>()->father.get(), &tank) << "a tank's shell hits as a tank's";
  EXPECT_FALSE(d.globaltenkFire);
  EXPECT_FALSE(buttonObject.activeSelf());
  frames(1);
  const sb::Vec2 v = velocityOf(shell).normalized();
  const sb::Vec2 expected = (muzzle - sb::Vec2{2, 1.83f}).normalized();
  EXPECT_NEAR(v.x, expected.x, 1e-2);
  EXPECT_NEAR(v.y, expected.y, 1e-2);
}

TEST_F(VehicleWeaponsTest, TheRocketLeavesAQuarterTurnClockwiseWithoutAFather) {
  vehicle("raketniSistem1(Clone)", {0, 0}, 0);
  button.onClickRaketniSistem();
  ASSERT_EQ(bullets().size(), 1u);
  EXPECT_NEAR(bullets()[0]->transform().rotation(), -90, 1e-3);
  EXPECT_FALSE(bullets()[0]->get<metak1>()->father);
  EXPECT_FALSE(d.globalRaketniSistem);
}

TEST_F(VehicleWeaponsTest, TheBurstFiresFiveShotsAFifthOfASecondApartThenHidesTheButton) {
  sb::Object& tank = vehicle("tenk2(Clone)", {0, 0}, 0);
  button.onClickTenkMitraljezac();
  EXPECT_TRUE(buttonObject.activeSelf());
  EXPECT_FALSE(buttonObject.get<sb::UiImage>()->enabled());
  EXPECT_FALSE(buttonObject.get<sb::Button>()->interactable);
  EXPECT_FALSE(buttonObject.child(0)->get<sb::Label>()->enabled()) << "nothing of it shows";
  std::vector<int> shotFrames;
  std::vector<float> shotX;
  for (int frame = 1; frame <= 70; ++frame) {
    const std::size_t before = bullets().size();
    frames(1);
    if (bullets().size() > before) {
      shotFrames.push_back(frame);
      shotX.push_back(bullets().back()->transform().position().x);
    }
    if (frame == 30) tank.transform().setPosition({10, 0});  // dragged mid-burst
  }
  ASSERT_EQ(shotFrames.size(), 5u);
  for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 10, 1);
  EXPECT_LT(shotX.front(), 0);
  EXPECT_GT(shotX.back(), 3) << "later shots leave from where the tank is";
  EXPECT_FALSE(buttonObject.activeSelf());
  EXPECT_FALSE(d.globalTenkMitraljezac);
}

TEST_F(VehicleWeaponsTest, DeletingTheTankMidBurstStopsIt) {
  sb::Object& tank = vehicle("tenk2(Clone)", {0, 0}, 0);
  button.onClickTenkMitraljezac();
  frames(25);  // two shots
  const std::size_t fired = bullets().size();
  scene.destroy(&tank);
  frames(40);
  EXPECT_EQ(bullets().size(), fired);
  EXPECT_FALSE(buttonObject.activeSelf());
}

}  // namespace
