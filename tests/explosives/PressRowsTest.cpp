// The game's press table (each folder adds its items' rows): which pressed item becomes the
// target of which global button.
#include "ExplosivesFixture.h"
#include "game/ComponentTypes.h"
#include "game/PressTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"

namespace {

using sandbox::ButtonKind;

struct RowCase {
  const char* item;
  ButtonKind button;
};

const RowCase kRows[] = {
    {"tenk1(Clone)", ButtonKind::RaketniSistem},
    {"tenk2(Clone)", ButtonKind::TenkMitraljezac},
    {"tenk3(Clone)", ButtonKind::Tenk},
    {"bomb1(Clone)", ButtonKind::Detonate},
    {"bomb2(Clone)", ButtonKind::Detonate2},
    {"petarda1(Clone)", ButtonKind::Petarda},
    {"petarda2(Clone)", ButtonKind::Petarda2},
    {"raketniSistem1(Clone)", ButtonKind::RaketniSistem},
    {"minobacac1(Clone)", ButtonKind::Minobacac},
    {"magnet1(Clone)", ButtonKind::Magnet},
    {"ventilator1(Clone)", ButtonKind::Ventilator},
    {"bus1(Clone)", ButtonKind::Bus},
    {"buldozer1(Clone)", ButtonKind::Buldozer},
    {"lampa1(Clone)", ButtonKind::Lampa},
    {"zvucnik1(Clone)", ButtonKind::Zvucnik},
};

struct PressRowsTest : sbtest::ExplosivesFixture {
  const sandbox::PressRows rows = game::pressRows();

  void SetUp() override {
    game::registerAllComponents();
    for (ButtonKind b : sandbox::allButtonKinds()) {
      sb::Object& o = scene.createObject("button");
      o.add<sb::UiImage>();
      o.add<sb::Button>();
      o.setActive(false);
      d.buttons.button(b) = &o;
    }
  }
  int shownButtons() const {
    int n = 0;
    for (ButtonKind b : sandbox::allButtonKinds()) n += d.buttons.button(b)->activeSelf() ? 1 : 0;
    return n;
  }
  bool anyTarget() const {
    for (ButtonKind b : sandbox::allButtonKinds())
      if (d.buttons.target(b)) return true;
    return false;
  }
};

TEST_F(PressRowsTest, EachItemBecomesItsButtonsTargetAndShowsOnlyThatButton) {
  for (const RowCase& row : kRows) {
    SCOPED_TRACE(row.item);
    for (ButtonKind b : sandbox::allButtonKinds()) d.buttons.button(b)->setActive(false);
    sb::Object& item = scene.createObject(row.item);
    rows.registerPressed(d, item);
    EXPECT_EQ(d.buttons.target(row.button).get(), &item);
    EXPECT_TRUE(d.buttons.button(row.button)->activeSelf());
    EXPECT_EQ(shownButtons(), 1);
  }
}

TEST_F(PressRowsTest, CountersAndUnknownNamesShowNoButton) {
  for (const char* name : {"sef1(Clone)", "atm1(Clone)", "Bomb1(Clone)", "bomb1", "crate(Clone)"}) {
    sb::Object& item = scene.createObject(name);
    rows.registerPressed(d, item);
    EXPECT_EQ(shownButtons(), 0) << name;
    EXPECT_FALSE(anyTarget()) << name;
  }
}

TEST_F(PressRowsTest, PressingTheMachineGunTankSwitchesItsButtonBackOn) {
  sb::Object& button = *d.buttons.button(ButtonKind::TenkMitraljezac);
  button.get<sb::UiImage>()->setEnabled(false);
  button.get<sb::Button>()->interactable = false;
  rows.registerPressed(d, scene.createObject("tenk2(Clone)"));
  EXPECT_TRUE(button.get<sb::UiImage>()->enabled());
  EXPECT_TRUE(button.get<sb::Button>()->interactable);
  EXPECT_TRUE(button.activeSelf());
}

}  // namespace
