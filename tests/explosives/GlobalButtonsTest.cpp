// The global buttons' handlers: each acts on the item that a press registered, and a button
// whose item has gone since then tidies itself away instead of acting.
#include "ExplosivesFixture.h"
#include "game/ComponentTypes.h"
#include "game/PressTable.h"
#include "explosives/buttonGlobalGO.h"
#include "machines/Auto.h"
#include "machines/Ventilator.h"
#include "machines/lampa.h"
#include "machines/magnet.h"
#include "machines/zvucnik.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"
#include "platform/physics/Collision.h"
#include "weapons/Missile.h"

namespace {

using sandbox::ButtonKind;
using Handler = void (buttonGlobalGO::*)();

const ButtonKind kAllButtons[] = {
    ButtonKind::Detonate, ButtonKind::Detonate2, ButtonKind::Petarda, ButtonKind::Petarda2,
    ButtonKind::RaketniSistem, ButtonKind::Bus, ButtonKind::Buldozer, ButtonKind::Magnet,
    ButtonKind::Ventilator, ButtonKind::Tenk, ButtonKind::TenkMitraljezac, ButtonKind::Minobacac,
    ButtonKind::Lampa, ButtonKind::Zvucnik};

struct GlobalButtonsTest : sbtest::ExplosivesFixture {
  const sandbox::PressRows rows = game::pressRows();

  void SetUp() override {
    game::registerAllComponents();
    d.magnetOn = {sb::Sprite{"off"}, sb::Sprite{"on"}};
    d.lampaOn = {sb::Sprite{"lampOff"}, sb::Sprite{"lampOn"}};
    d.musicZvucnik = {sb::AudioClip{"m1"}, sb::AudioClip{"m2"}, sb::AudioClip{"m3"}};
    for (ButtonKind b : kAllButtons) {
      sb::Object& o = scene.createObject("button");
      o.add<sb::UiImage>();
      o.add<sb::Button>();
      auto& g = o.add<buttonGlobalGO>();
      g.aSource = &o.add<sb::SoundPlayer>();
      g.blood = &bloodTemplate;
      o.setActive(false);
      d.buttons.button(b) = &o;
    }
  }
  buttonGlobalGO& handlerOf(ButtonKind kind) { return *d.buttons.button(kind)->get<buttonGlobalGO>(); }
  void tap(ButtonKind kind, Handler h) { (handlerOf(kind).*h)(); }
  sb::Object& press(const std::string& name) {
    sb::Object& item = scene.createObject(name);
    d.buttons.hideReplaceable();
    rows.registerPressed(d, item);
    return item;
  }
  const sb::Sprite& pictureOf(ButtonKind kind) { return d.buttons.button(kind)->get<sb::UiImage>()->sprite; }
};

struct BlastCase {
  const char* item;
  Handler handler;
  ButtonKind kind;
  float radius;
  bool slowMotion;
};

const BlastCase kBlasts[] = {
    {"bomb1(Clone)", &buttonGlobalGO::onClickDetonate1, ButtonKind::Detonate, 7, true},
    {"bomb2(Clone)", &buttonGlobalGO::onClickDetonate2, ButtonKind::Detonate2, 11, true},
    {"petarda1(Clone)", &buttonGlobalGO::onClickPetarda1, ButtonKind::Petarda, 3, false},
    {"petarda2(Clone)", &buttonGlobalGO::onClickPetarda2, ButtonKind::Petarda2, 5, false},
};

TEST_F(GlobalButtonsTest, ExplosiveButtonsBlastTheirTargetWithinTheirRadius) {
  for (const BlastCase& c : kBlasts) {
    SCOPED_TRACE(c.item);
    scene.time().setTimeScale(1);
    d.slowMotionGo = false;
    sb::Object& item = press(c.item);
    const sb::Ref<sb::Object> alive(&item);
    stick& inside = makeRagdoll("Stick(Clone)", {{c.radius - 0.5f, 0}});
    stick& outside = makeRagdoll("Stick(Clone)", {{c.radius + 1.5f, 0}});
    tap(c.kind, c.handler);
    EXPECT_FALSE(inside.stay);
    EXPECT_EQ(inside.health, 0);
    EXPECT_TRUE(outside.stay);
    EXPECT_FALSE(d.buttons.target(c.kind));
    EXPECT_FALSE(d.buttons.button(c.kind)->activeSelf());
    EXPECT_EQ(d.slowMotionGo, c.slowMotion);
    EXPECT_FLOAT_EQ(scene.time().timeScale(), c.slowMotion ? 0.25f : 1.0f);
    frames(1);
    EXPECT_FALSE(alive);
    scene.destroy(&inside.object());
    scene.destroy(&outside.object());
    frames(1);
  }
}

TEST_F(GlobalButtonsTest, TwoDetonationsWithinHalfASecondMakeOneSlowMotionPeriod) {
  press("bomb1(Clone)");
  tap(ButtonKind::Detonate, &buttonGlobalGO::onClickDetonate1);
  frames(60);  // 0.3 s of game time at a quarter speed
  ASSERT_TRUE(d.slowMotionGo);
  sb::Object& second = press("bomb2(Clone)");
  second.transform().setPosition({30, 0});
  tap(ButtonKind::Detonate2, &buttonGlobalGO::onClickDetonate2);
  frames(44);  // 0.52 s since the first: a restarted count would run on to 0.8 s
  EXPECT_FALSE(d.slowMotionGo);
  EXPECT_FLOAT_EQ(scene.time().timeScale(), 1.0f);
}

struct GoneCase {
  const char* item;
  Handler handler;
  ButtonKind kind;
};

const GoneCase kGone[] = {
    {"bomb1(Clone)", &buttonGlobalGO::onClickDetonate1, ButtonKind::Detonate},
    {"bomb2(Clone)", &buttonGlobalGO::onClickDetonate2, ButtonKind::Detonate2},
    {"petarda1(Clone)", &buttonGlobalGO::onClickPetarda1, ButtonKind::Petarda},
    {"petarda2(Clone)", &buttonGlobalGO::onClickPetarda2, ButtonKind::Petarda2},
    {"magnet1(Clone)", &buttonGlobalGO::onClickMagnet, ButtonKind::Magnet},
    {"ventilator1(Clone)", &buttonGlobalGO::onClickVentilator, ButtonKind::Ventilator},
    {"zvucnik1(Clone)", &buttonGlobalGO::onClickZvucnik, ButtonKind::Zvucnik},
    {"lampa1(Clone)", &buttonGlobalGO::onClickLampa, ButtonKind::Lampa},
    {"bus1(Clone)", &buttonGlobalGO::onClickAuto, ButtonKind::Bus},
    {"buldozer1(Clone)", &buttonGlobalGO::onClickBuldozer, ButtonKind::Buldozer},
    {"minobacac1(Clone)", &buttonGlobalGO::onClickMinobacac, ButtonKind::Minobacac},
    {"tenk3(Clone)", &buttonGlobalGO::onClickTank, ButtonKind::Tenk},
    {"tenk1(Clone)", &buttonGlobalGO::onClickRaketniSistem, ButtonKind::RaketniSistem},
    {"tenk2(Clone)", &buttonGlobalGO::onClickTenkMitraljezac, ButtonKind::TenkMitraljezac},
};

TEST_F(GlobalButtonsTest, ATargetDestroyedSinceItsPressIgnoresTheTapAndHidesTheButton) {
  stick& ragdoll = makeRagdoll("Stick(Clone)", {{1, 0}});
  for (const GoneCase& c : kGone) {
    SCOPED_TRACE(c.item);
    sb::Object& item = press(c.item);
    ASSERT_TRUE(d.buttons.button(c.kind)->activeSelf());
    scene.destroy(&item);
    frames(1);
    tap(c.kind, c.handler);
    EXPECT_FALSE(d.buttons.target(c.kind));
    EXPECT_FALSE(d.buttons.button(c.kind)->activeSelf());
  }
  EXPECT_TRUE(ragdoll.stay);
  EXPECT_FALSE(d.slowMotionGo);
}

TEST_F(GlobalButtonsTest, ABombThatWentOffByContactIsNotDetonatedAgain) {
  sb::Object& bomb = press("bomb1(Clone)");
  sb::Object& crate = scene.createObject("crate");
  sb::Collision hit;
  hit.object = &scene.createObject("plank", &crate);
  auto& fuse = bomb.add<Missile>();
  fuse.onCollisionEnter(hit);
  ASSERT_TRUE(fuse.exploded());
  d.slowMotionGo = false;
  scene.time().setTimeScale(1);
  tap(ButtonKind::Detonate, &buttonGlobalGO::onClickDetonate1);
  EXPECT_FALSE(d.slowMotionGo);
  EXPECT_FALSE(d.buttons.target(ButtonKind::Detonate));
  EXPECT_FALSE(d.buttons.button(ButtonKind::Detonate)->activeSelf());
}

TEST_F(GlobalButtonsTest, PressingAnItemHidesTheOtherButtonsButNotTheFirecrackers) {
  press("petarda1(Clone)");
  press("petarda2(Clone)");
  for (ButtonKind b : kAllButtons) d.buttons.button(b)->setActive(true);
  press("magnet1(Clone)").add<magnet>();
  for (ButtonKind b : kAllButtons) {
    const bool expected = b == ButtonKind::Magnet || b == ButtonKind::Petarda || b == ButtonKind::Petarda2;
    EXPECT_EQ(d.buttons.button(b)->activeSelf(), expected);
  }
  // The firecrackers are still armed.
  tap(ButtonKind::Petarda, &buttonGlobalGO::onClickPetarda1);
  frames(1);
  EXPECT_EQ(countNamed("petarda1(Clone)"), 0);
}

TEST_F(GlobalButtonsTest, SwitchesToggleTheirMachineAndShowItsState) {
  sb::Object& item = scene.createObject("magnet1(Clone)");
  auto& m = item.add<magnet>();
  rows.registerPressed(d, item);
  for (int i = 0; i < 3; ++i) tap(ButtonKind::Magnet, &buttonGlobalGO::onClickMagnet);
  EXPECT_TRUE(m.magnetOn);
  EXPECT_EQ(pictureOf(ButtonKind::Magnet), d.magnetOn[1]);
  EXPECT_TRUE(d.buttons.button(ButtonKind::Magnet)->activeSelf());

  sb::Object& fanItem = scene.createObject("ventilator1(Clone)");
  auto& fan = scene.createObject("blades", &fanItem).add<Ventilator>();
  fan.go = true;
  rows.registerPressed(d, fanItem);
  EXPECT_EQ(pictureOf(ButtonKind::Ventilator), d.magnetOn[1]);
  tap(ButtonKind::Ventilator, &buttonGlobalGO::onClickVentilator);
  EXPECT_FALSE(fan.go);
  EXPECT_EQ(pictureOf(ButtonKind::Ventilator), d.magnetOn[0]);

  sb::Object& lampItem = scene.createObject("lampa1(Clone)");
  auto& lamp = lampItem.add<lampa>();
  rows.registerPressed(d, lampItem);
  tap(ButtonKind::Lampa, &buttonGlobalGO::onClickLampa);
  EXPECT_TRUE(lamp.lampaOn);
  EXPECT_EQ(pictureOf(ButtonKind::Lampa), d.lampaOn[1]);
}

TEST_F(GlobalButtonsTest, TheLoudspeakerPlaysANewTrackEachTimeItIsSwitchedOn) {
  useSilentAudio(0.5f);
  sb::Object& item = scene.createObject("zvucnik1(Clone)");
  auto& player = item.add<sb::SoundPlayer>();
  auto& speaker = item.add<zvucnik>();
  rows.registerPressed(d, item);
  tap(ButtonKind::Zvucnik, &buttonGlobalGO::onClickZvucnik);
  EXPECT_TRUE(speaker.musicOn);
  EXPECT_EQ(pictureOf(ButtonKind::Zvucnik), d.magnetOn[1]);
  const sb::AudioClip clip = player.clip();
  EXPECT_TRUE(clip == d.musicZvucnik[0] || clip == d.musicZvucnik[1] || clip == d.musicZvucnik[2]);
  tap(ButtonKind::Zvucnik, &buttonGlobalGO::onClickZvucnik);
  EXPECT_FALSE(speaker.musicOn);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(pictureOf(ButtonKind::Zvucnik), d.magnetOn[0]);
}

TEST_F(GlobalButtonsTest, AVehicleButtonStartsOneDrive) {
  for (auto [name, handler, kind] :
       {std::tuple{"bus1(Clone)", &buttonGlobalGO::onClickAuto, ButtonKind::Bus},
        std::tuple{"buldozer1(Clone)", &buttonGlobalGO::onClickBuldozer, ButtonKind::Buldozer}}) {
    SCOPED_TRACE(name);
    sb::Object& item = scene.createObject(name);
    auto& vehicle = item.add<Auto>();
    rows.registerPressed(d, item);
    tap(kind, handler);
    EXPECT_TRUE(vehicle.go);
    EXPECT_FALSE(d.buttons.target(kind));
    EXPECT_FALSE(d.buttons.button(kind)->activeSelf());
    // Pressed again while still driving: the tap does nothing and the button stays.
    rows.registerPressed(d, item);
    tap(kind, handler);
    EXPECT_EQ(d.buttons.target(kind).get(), &item);
    EXPECT_TRUE(d.buttons.button(kind)->activeSelf());
  }
}

}  // namespace
