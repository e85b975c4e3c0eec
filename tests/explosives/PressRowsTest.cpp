// The press registration table as the game fills it (each folder adds its items' rows): which
// pressed item becomes the target of which global button.
#include "ExplosivesFixture.h"
#include "game/ComponentTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"

namespace {

using Field = sb::Ref<sb::Object> display::*;

struct RowCase {
  const char* item;
  Field target;
  Field button;
};

const RowCase kRows[] = {
    {"tenk1(Clone)", &display::globalRaketniSistem, &display::raketniSistemButton},
    {"tenk2(Clone)", &display::globalTenkMitraljezac, &display::tenkMitraljezacButton},
    {"tenk3(Clone)", &display::globaltenkFire, &display::tenkButton},
    {"bomb1(Clone)", &display::globalDetonate, &display::detonateButton},
    {"bomb2(Clone)", &display::globalDetonate2, &display::detonate2Button},
    {"petarda1(Clone)", &display::globalPetarda, &display::petardaButton},
    {"petarda2(Clone)", &display::globalPetarda2, &display::petarda2Button},
    {"raketniSistem1(Clone)", &display::globalRaketniSistem, &display::raketniSistemButton},
    {"minobacac1(Clone)", &display::globalminobacacFire, &display::minobacacButton},
    {"magnet1(Clone)", &display::globalmagnetGo, &display::magnetButton},
    {"ventilator1(Clone)", &display::globalVentilatorGo, &display::ventilatorButton},
    {"bus1(Clone)", &display::globalbusGo, &display::busButton},
    {"buldozer1(Clone)", &display::globalbuldozerGo, &display::buldozerButton},
    {"lampa1(Clone)", &display::globallampaGo, &display::lampaButton},
    {"zvucnik1(Clone)", &display::globalzvucnikGo, &display::zvucnikButton},
};

const Field kAllButtons[] = {
    &display::detonateButton, &display::detonate2Button, &display::petardaButton, &display::petarda2Button,
    &display::raketniSistemButton, &display::busButton, &display::buldozerButton, &display::magnetButton,
    &display::ventilatorButton, &display::tenkButton, &display::tenkMitraljezacButton, &display::minobacacButton,
    &display::lampaButton, &display::zvucnikButton};

struct PressRowsTest : sbtest::ExplosivesFixture {
  void SetUp() override {
    game::registerAllComponents();
    for (Field b : kAllButtons) {
      sb::Object& o = scene.createObject("button");
      o.add<sb::UiImage>();
      o.add<sb::Button>();
      o.setActive(false);
      d.*b = &o;
    }
  }
  int shownButtons() const {
    int n = 0;
    for (Field b : kAllButtons) n += (d.*b)->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(PressRowsTest, EachItemBecomesItsButtonsTargetAndShowsOnlyThatButton) {
  for (const RowCase& row : kRows) {
    SCOPED_TRACE(row.item);
    for (Field b : kAllButtons) (d.*b)->setActive(false);
    sb::Object& item = scene.createObject(row.item);
    sandbox::registerPressed(d, item);
    EXPECT_EQ((d.*row.target).get(), &item);
    EXPECT_TRUE((d.*row.button)->activeSelf());
    EXPECT_EQ(shownButtons(), 1);
  }
}

TEST_F(PressRowsTest, CountersAndUnknownNamesShowNoButton) {
  for (const char* name : {"sef1(Clone)", "atm1(Clone)", "Bomb1(Clone)", "bomb1", "crate(Clone)"}) {
    sb::Object& item = scene.createObject(name);
    sandbox::registerPressed(d, item);
    EXPECT_EQ(shownButtons(), 0) << name;
    EXPECT_FALSE(d.globalDetonate) << name;
  }
}

TEST_F(PressRowsTest, PressingTheMachineGunTankSwitchesItsButtonBackOn) {
  sb::Object& button = *d.tenkMitraljezacButton;
  button.get<sb::UiImage>()->setEnabled(false);
  button.get<sb::Button>()->interactable = false;
  sandbox::registerPressed(d, scene.createObject("tenk2(Clone)"));
  EXPECT_TRUE(button.get<sb::UiImage>()->enabled());
  EXPECT_TRUE(button.get<sb::Button>()->interactable);
  EXPECT_TRUE(button.activeSelf());
}

}  // namespace
