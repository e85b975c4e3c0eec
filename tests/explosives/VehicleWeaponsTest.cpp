// The vehicle weapon buttons: where a shot leaves and which way it is pushed, the rocket's
// quarter turn, and the machine gun's five-shot burst: through presses and a second tap, and
// stopping with its tank.
#include <cmath>

#include "ExplosivesFixture.h"
#include "platform/core/EventLog.h"
#include "explosives/buttonGlobalGO.h"
#include "game/ComponentTypes.h"
#include "game/PressTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"
#include "weapons/metak1.h"

namespace {

using sandbox::ButtonKind;

struct VehicleWeaponsTest : sbtest::ExplosivesFixture {
  const sandbox::PressRows rows = game::pressRows();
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
    for (ButtonKind k : {ButtonKind::Tenk, ButtonKind::RaketniSistem, ButtonKind::TenkMitraljezac}) d.buttons.button(k) = &o;
    return o;
  }
  sb::Object& vehicle(const std::string& name, sb::Vec2 at, float rotation) {
    sb::Object& v = scene.createObject(name);
    v.transform().setPosition(at);
    v.transform().setRotation(rotation);
    rows.registerPressed(d, v);
    return v;
  }
  std::vector<sb::Object*> bullets() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : scene.roots())
      if (o->name() == "bullet(Clone)") out.push_back(o);
    return out;
  }
  /// Runs n frames; the x of each bullet fired, in the frame it appeared.
  std::vector<float> shotsDuring(int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) {
      const std::size_t had = bullets().size();
      frames(1);
      for (std::size_t b = had; b < bullets().size(); ++b) xs.push_back(bullets()[b]->transform().position().x);
    }
    return xs;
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
  EXPECT_FALSE(d.buttons.target(ButtonKind::Tenk));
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
  EXPECT_FALSE(d.buttons.target(ButtonKind::RaketniSistem));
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
  EXPECT_FALSE(d.buttons.target(ButtonKind::TenkMitraljezac));
}

// What a press does to the global buttons: the others hidden, then the pressed item's own row.
void pressItem(display& d, sb::Object& item) {
  d.buttons.hideReplaceable();
  game::pressRows().registerPressed(d, item);
}

struct SoundCounter : sb::EventSink {
  int sounds = 0;
  void write(std::string_view kind, const sb::EventFields&) override { sounds += kind == "sound" ? 1 : 0; }
};

// Any press hides the button for a moment or for good; the burst it started fires on, from
// wherever the tank is by then, and every shot is heard.
TEST_F(VehicleWeaponsTest, APressDuringTheBurstLeavesItFiringAllFiveShots) {
  useSilentAudio(0.1f);
  buttonObject.get<sb::SoundPlayer>()->setClip(sb::AudioClip{"explosion"});
  cam.add<sb::SoundPlayer>();
  SoundCounter heard;
  sb::setEventSink(&heard);
  struct Case {
    const char* pressed;
    bool buttonBack;
  };
  for (const Case& c : {Case{"tenk2(Clone)", true}, Case{"crate(Clone)", false}}) {
    SCOPED_TRACE(c.pressed);
    sb::Object& tank = vehicle("tenk2(Clone)", {0, 0}, 0);
    sb::Object& other = std::string(c.pressed) == "crate(Clone)" ? scene.createObject(c.pressed) : tank;
    heard.sounds = 0;
    button.onClickTenkMitraljezac();
    ASSERT_EQ(shotsDuring(25).size(), 2u);
    pressItem(d, other);
    EXPECT_EQ(buttonObject.activeSelf(), c.buttonBack);
    tank.transform().setPosition({10, 0});  // and dragged away
    const std::vector<float> later = shotsDuring(50);
    ASSERT_EQ(later.size(), 3u);
    for (float x : later) EXPECT_NEAR(x, 10 - 3.15f, 1e-3) << "from where the tank is now";
    EXPECT_EQ(heard.sounds, 5);
    EXPECT_FALSE(buttonObject.activeSelf());
    EXPECT_FALSE(d.buttons.target(ButtonKind::TenkMitraljezac));
    scene.destroy(&tank);
    if (&other != &tank) scene.destroy(&other);
    frames(100);  // the bullets go
  }
  sb::setEventSink(nullptr);
}

// The count is the button's: a second tap (after pressing another machine-gun tank) starts it
// again, and both bursts fire, each from its own tank, until five shots since that tap.
TEST_F(VehicleWeaponsTest, ASecondTapStartsASecondBurstBesideTheFirst) {
  vehicle("tenk2(Clone)", {0, 0}, 0);
  button.onClickTenkMitraljezac();
  ASSERT_EQ(shotsDuring(25).size(), 2u);
  sb::Object& second = scene.createObject("tenk2(Clone)");
  second.transform().setPosition({20, 0});
  pressItem(d, second);
  ASSERT_TRUE(buttonObject.activeSelf());
  ASSERT_TRUE(buttonObject.get<sb::Button>()->interactable);
  button.onClickTenkMitraljezac();
  EXPECT_EQ(button.count(), 0);
  int fromFirst = 0, fromSecond = 0;
  for (float x : shotsDuring(80)) (x < 10 ? fromFirst : fromSecond) += 1;
  EXPECT_EQ(fromFirst + fromSecond, 5) << "five since the second tap";
  EXPECT_GE(fromFirst, 2) << "the first burst kept firing";
  EXPECT_GE(fromSecond, 2);
  EXPECT_FALSE(buttonObject.activeSelf());
  EXPECT_FALSE(d.buttons.target(ButtonKind::TenkMitraljezac));
}

TEST_F(VehicleWeaponsTest, DeletingTheTankMidBurstStopsIt) {
  sb::Object& tank = vehicle("tenk2(Clone)", {0, 0}, 0);
  button.onClickTenkMitraljezac();
  frames(25);  // two shots
  const std::size_t fired = bullets().size();
  scene.destroy(&tank);
  // At ten frames a shot the three shots left would need about 30 frames, so an unchanged count
  // after 40 shows that the burst ended and was not merely delayed.
  frames(40);
  EXPECT_EQ(bullets().size(), fired);
  EXPECT_FALSE(buttonObject.activeSelf());
}

}  // namespace
