// The global buttons' handlers: each acts on the item that a press registered, and a button
// whose item has gone since then tidies itself away instead of acting.
#include "ExplosivesFixture.h"
#include "game/ComponentTypes.h"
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

using Field = sb::Ref<sb::Object> display::*;
using Handler = void (buttonGlobalGO::*)();

const Field kAllButtons[] = {
    &display::detonateButton, &display::detonate2Button, &display::petardaButton, &display::petarda2Button,
    &display::raketniSistemButton, &display::busButton, &display::buldozerButton, &display::magnetButton,
    &display::ventilatorButton, &display::tenkButton, &display::tenkMitraljezacButton, &display::minobacacButton,
    &display::lampaButton, &display::zvucnikButton};

struct GlobalButtonsTest : sbtest::ExplosivesFixture {
  void SetUp() override {
    game::registerAllComponents();
    d.magnetOn = {sb::Sprite{"off"}, sb::Sprite{"on"}};
    d.lampaOn = {sb::Sprite{"lampOff"}, sb::Sprite{"lampOn"}};
    d.musicZvucnik = {sb::AudioClip{"m1"}, sb::AudioClip{"m2"}, sb::AudioClip{"m3"}};
    for (Field b : kAllButtons) {
      sb::Object& o = scene.createObject("button");
      o.add<sb::UiImage>();
      o.add<sb::Button>();
      auto& g = o.add<buttonGlobalGO>();
      g.aSource = &o.add<sb::SoundPlayer>();
      g.blood = &bloodTemplate;
      o.setActive(false);
      d.*b = &o;
    }
  }
  buttonGlobalGO& handlerOf(Field button) { return *(d.*button)->get<buttonGlobalGO>(); }
  void tap(Field button, Handler h) { (handlerOf(button).*h)(); }
  sb::Object& press(const std::string& name) {
    sb::Object& item = scene.createObject(name);
    d.otherButtonsOff();
    sandbox::registerPressed(d, item);
    return item;
  }
  const sb::Sprite& pictureOf(Field button) { return (d.*button)->get<sb::UiImage>()->sprite; }
};

struct BlastCase {
  const char* item;
  Handler handler;
  Field target;
  Field button;
  float radius;
  bool slowMotion;
};

const BlastCase kBlasts[] = {
    {"bomb1(Clone)", &buttonGlobalGO::onClickDetonate1, &display::globalDetonate, &display::detonateButton, 7, true},
    {"bomb2(Clone)", &buttonGlobalGO::onClickDetonate2, &display::globalDetonate2, &display::detonate2Button, 11, true},
    {"petarda1(Clone)", &buttonGlobalGO::onClickPetarda1, &display::globalPetarda, &display::petardaButton, 3, false},
    {"petarda2(Clone)", &buttonGlobalGO::onClickPetarda2, &display::globalPetarda2, &display::petarda2Button, 5, false},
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
    tap(c.button, c.handler);
    EXPECT_FALSE(inside.stay);
    EXPECT_EQ(inside.health, 0);
    EXPECT_TRUE(outside.stay);
    EXPECT_FALSE(d.*c.target);
    EXPECT_FALSE((d.*c.button)->activeSelf());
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
  tap(&display::detonateButton, &buttonGlobalGO::onClickDetonate1);
  frames(60);  // 0.3 s of game time at a quarter speed
  ASSERT_TRUE(d.slowMotionGo);
  sb::Object& second = press("bomb2(Clone)");
  second.transform().setPosition({30, 0});
  tap(&display::detonate2Button, &buttonGlobalGO::onClickDetonate2);
  frames(44);  // 0.52 s since the first: a restarted count would run on to 0.8 s
  EXPECT_FALSE(d.slowMotionGo);
  EXPECT_FLOAT_EQ(scene.time().timeScale(), 1.0f);
}

struct GoneCase {
  const char* item;
  Handler handler;
  Field target;
  Field button;
};

const GoneCase kGone[] = {
    {"bomb1(Clone)", &buttonGlobalGO::onClickDetonate1, &display::globalDetonate, &display::detonateButton},
    {"bomb2(Clone)", &buttonGlobalGO::onClickDetonate2, &display::globalDetonate2, &display::detonate2Button},
    {"petarda1(Clone)", &buttonGlobalGO::onClickPetarda1, &display::globalPetarda, &display::petardaButton},
    {"petarda2(Clone)", &buttonGlobalGO::onClickPetarda2, &display::globalPetarda2, &display::petarda2Button},
    {"magnet1(Clone)", &buttonGlobalGO::onClickMagnet, &display::globalmagnetGo, &display::magnetButton},
    {"ventilator1(Clone)", &buttonGlobalGO::onClickVentilator, &display::globalVentilatorGo, &display::ventilatorButton},
    {"zvucnik1(Clone)", &buttonGlobalGO::onClickZvucnik, &display::globalzvucnikGo, &display::zvucnikButton},
    {"lampa1(Clone)", &buttonGlobalGO::onClickLampa, &display::globallampaGo, &display::lampaButton},
    {"bus1(Clone)", &buttonGlobalGO::onClickAuto, &display::globalbusGo, &display::busButton},
    {"buldozer1(Clone)", &buttonGlobalGO::onClickBuldozer, &display::globalbuldozerGo, &display::buldozerButton},
    {"minobacac1(Clone)", &buttonGlobalGO::onClickMinobacac, &display::globalminobacacFire, &display::minobacacButton},
    {"tenk3(Clone)", &buttonGlobalGO::onClickTank, &display::globaltenkFire, &display::tenkButton},
    {"tenk1(Clone)", &buttonGlobalGO::onClickRaketniSistem, &display::globalRaketniSistem, &display::raketniSistemButton},
    {"tenk2(Clone)", &buttonGlobalGO::onClickTenkMitraljezac, &display::globalTenkMitraljezac,
     &display::tenkMitraljezacButton},
};

TEST_F(GlobalButtonsTest, ATargetDestroyedSinceItsPressIgnoresTheTapAndHidesTheButton) {
  stick& ragdoll = makeRagdoll("Stick(Clone)", {{1, 0}});
  for (const GoneCase& c : kGone) {
    SCOPED_TRACE(c.item);
    sb::Object& item = press(c.item);
    ASSERT_TRUE((d.*c.button)->activeSelf());
    scene.destroy(&item);
    frames(1);
    tap(c.button, c.handler);
    EXPECT_FALSE(d.*c.target);
    EXPECT_FALSE((d.*c.button)->activeSelf());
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
  tap(&display::detonateButton, &buttonGlobalGO::onClickDetonate1);
  EXPECT_FALSE(d.slowMotionGo);
  EXPECT_FALSE(d.globalDetonate);
  EXPECT_FALSE(d.detonateButton->activeSelf());
}

TEST_F(GlobalButtonsTest, PressingAnItemHidesTheOtherButtonsButNotTheFirecrackers) {
  press("petarda1(Clone)");
  press("petarda2(Clone)");
  for (Field b : kAllButtons) (d.*b)->setActive(true);
  press("magnet1(Clone)").add<magnet>();
  for (Field b : kAllButtons) {
    const bool expected = b == &display::magnetButton || b == &display::petardaButton || b == &display::petarda2Button;
    EXPECT_EQ((d.*b)->activeSelf(), expected);
  }
  // The firecrackers are still armed.
  tap(&display::petardaButton, &buttonGlobalGO::onClickPetarda1);
  frames(1);
  EXPECT_EQ(countNamed("petarda1(Clone)"), 0);
}

TEST_F(GlobalButtonsTest, SwitchesToggleTheirMachineAndShowItsState) {
  sb::Object& item = scene.createObject("magnet1(Clone)");
  auto& m = item.add<magnet>();
  sandbox::registerPressed(d, item);
  for (int i = 0; i < 3; ++i) tap(&display::magnetButton, &buttonGlobalGO::onClickMagnet);
  EXPECT_TRUE(m.magnetOn);
  EXPECT_EQ(pictureOf(&display::magnetButton), d.magnetOn[1]);
  EXPECT_TRUE(d.magnetButton->activeSelf());

  sb::Object& fanItem = scene.createObject("ventilator1(Clone)");
  auto& fan = scene.createObject("blades", &fanItem).add<Ventilator>();
  fan.go = true;
  sandbox::registerPressed(d, fanItem);
  EXPECT_EQ(pictureOf(&display::ventilatorButton), d.magnetOn[1]);
  tap(&display::ventilatorButton, &buttonGlobalGO::onClickVentilator);
  EXPECT_FALSE(fan.go);
  EXPECT_EQ(pictureOf(&display::ventilatorButton), d.magnetOn[0]);

  sb::Object& lampItem = scene.createObject("lampa1(Clone)");
  auto& lamp = lampItem.add<lampa>();
  sandbox::registerPressed(d, lampItem);
  tap(&display::lampaButton, &buttonGlobalGO::onClickLampa);
  EXPECT_TRUE(lamp.lampaOn);
  EXPECT_EQ(pictureOf(&display::lampaButton), d.lampaOn[1]);
}

TEST_F(GlobalButtonsTest, TheLoudspeakerPlaysANewTrackEachTimeItIsSwitchedOn) {
  useSilentAudio(0.5f);
  sb::Object& item = scene.createObject("zvucnik1(Clone)");
  auto& player = item.add<sb::SoundPlayer>();
  auto& speaker = item.add<zvucnik>();
  sandbox::registerPressed(d, item);
  tap(&display::zvucnikButton, &buttonGlobalGO::onClickZvucnik);
  EXPECT_TRUE(speaker.musicOn);
  EXPECT_EQ(pictureOf(&display::zvucnikButton), d.magnetOn[1]);
  const sb::AudioClip clip = player.clip();
  EXPECT_TRUE(clip == d.musicZvucnik[0] || clip == d.musicZvucnik[1] || clip == d.musicZvucnik[2]);
  tap(&display::zvucnikButton, &buttonGlobalGO::onClickZvucnik);
  EXPECT_FALSE(speaker.musicOn);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(pictureOf(&display::zvucnikButton), d.magnetOn[0]);
}

TEST_F(GlobalButtonsTest, AVehicleButtonStartsOneDrive) {
  for (auto [name, handler, target, button] :
       {std::tuple{"bus1(Clone)", &buttonGlobalGO::onClickAuto, &display::globalbusGo, &display::busButton},
        std::tuple{"buldozer1(Clone)", &buttonGlobalGO::onClickBuldozer, &display::globalbuldozerGo,
                   &display::buldozerButton}}) {
    SCOPED_TRACE(name);
    sb::Object& item = scene.createObject(name);
    auto& vehicle = item.add<Auto>();
    sandbox::registerPressed(d, item);
    tap(button, handler);
    EXPECT_TRUE(vehicle.go);
    EXPECT_FALSE(d.*target);
    EXPECT_FALSE((d.*button)->activeSelf());
    // Pressed again while still driving: the tap does nothing and the button stays.
    sandbox::registerPressed(d, item);
    tap(button, handler);
    EXPECT_EQ((d.*target).get(), &item);
    EXPECT_TRUE((d.*button)->activeSelf());
  }
}

}  // namespace
