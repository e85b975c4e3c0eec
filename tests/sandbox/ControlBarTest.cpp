#include "SandboxFixture.h"
#include "common/TempDir.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "sandbox/Backgrounds.h"
#include "sandbox/MenuButton.h"
#include "sandbox/cameraButton.h"

namespace {

using sandbox::ButtonKind;

struct ControlBarTest : sbtest::SandboxFixture {
  cameraButton& bar = makeBar();
  sb::RectTransform& panel = scene.createObject("InventoryBG").add<sb::RectTransform>();
  sb::RectTransform& zone = scene.createObject("Bin").add<sb::RectTransform>();

  // Runs while the fixture's members are still being built, so it may use only the scene from the
  // base class. The RectTransform added here is the one whose scale.y turns the arrow over.
  cameraButton& makeBar() {
    sb::Object& o = scene.createObject("InventoryButton");
    o.add<sb::RectTransform>();
    return o.add<cameraButton>();
  }
  void SetUp() override {
    bar.inventoryBG = &panel;
    bar.bin = &zone;
    bar.invL1 = &scene.createObject("page1");
    bar.invL2 = &scene.createObject("page2");
    bar.invL3 = &scene.createObject("page3");
    bar.lineInventory = &scene.createObject("line");
    // The two x values differ on purpose: after closing, an x of 120 on the zone can only have
    // come from the panel.
    panel.anchoredPosition = {120, 0};
    zone.anchoredPosition = {-300, 0};
  }
  std::vector<bool> pages() const {
    return {bar.invL1->activeSelf(), bar.invL2->activeSelf(), bar.invL3->activeSelf()};
  }
};

TEST_F(ControlBarTest, InventoryGeometry) {
  struct Case {
    int page;
    float panelY, binY;
  };
  // Page 1 comes last so that each row changes to a page other than the one before, and closing
  // then starts from page 1.
  for (const Case& c : {Case{2, -71.5f, -804}, Case{3, -54.5f, -720}, Case{1, 10.5f, -398}}) {
    if (c.page == 1) bar.onInventory1Click();
    if (c.page == 2) bar.onInventory2Click();
    if (c.page == 3) bar.onInventory3Click();
    EXPECT_EQ(d.invPage, c.page);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.y, c.panelY);
    EXPECT_FLOAT_EQ(zone.anchoredPosition.y, c.binY);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, 120) << "the panel keeps its x";
    EXPECT_FLOAT_EQ(zone.anchoredPosition.x, -300) << "a page keeps the zone's own x";
    std::vector<bool> expected{c.page == 1, c.page == 2, c.page == 3};
    EXPECT_EQ(pages(), expected);
  }
  bar.onEnableInventoryClick();  // close
  EXPECT_FALSE(d.inventoryIsEnabled);
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, false}));
  EXPECT_FLOAT_EQ(panel.anchoredPosition.y, 63);
  EXPECT_FLOAT_EQ(zone.anchoredPosition.y, -136);
  EXPECT_FLOAT_EQ(zone.anchoredPosition.x, 120) << "closing puts the zone at the panel's x";
  EXPECT_FALSE(bar.lineInventory->activeSelf());
  EXPECT_FLOAT_EQ(bar.object().get<sb::RectTransform>()->scale.y, -1) << "the arrow turns over";
}

TEST_F(ControlBarTest, PagesDoNotChangeWhileClosedAndReopeningShowsTheRememberedPage) {
  bar.onInventory3Click();
  bar.onEnableInventoryClick();  // close
  bar.onInventory2Click();
  // A click while closed is dropped, not kept for later: had invPage become 2, reopening would
  // show page 2.
  EXPECT_EQ(d.invPage, 3);
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, false}));
  bar.onEnableInventoryClick();  // open
  EXPECT_TRUE(d.inventoryIsEnabled);
  EXPECT_EQ(pages(), (std::vector<bool>{false, false, true}));
  EXPECT_FLOAT_EQ(panel.anchoredPosition.y, -54.5f);
  EXPECT_FLOAT_EQ(bar.object().get<sb::RectTransform>()->scale.y, 1);
}

TEST_F(ControlBarTest, BackgroundButtonCyclesAndStoresAtOnce) {
  sb::storedSettings().setInt("bg", 1);
  d.bgs = {&scene.createObject("bg1"), &scene.createObject("bg2"), &scene.createObject("bg3")};
  auto& image = bar.object().add<sb::UiImage>();
  // Starting from the stored 1, four clicks go 2, 3, 1, 2, which takes in the wrap from the last
  // background to the first.
  for (int expected : {2, 3, 1, 2}) {
    bar.OnClickBg();
    EXPECT_EQ(sb::storedSettings().getInt("bg", 0), expected);
    // Stored numbers start at 1 and the list at 0, so background 2 is bgs[1]; the other two must
    // be off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.bgs[static_cast<std::size_t>(i)]->activeSelf(), i == expected - 1);
    EXPECT_EQ(image.tint, sandbox::backgroundColour(expected));
  }
  // Only a damaged or hand-edited file holds 7: it reads as the default 1, so the button
  // moves on to 2 instead of staying dead for good.
  sb::storedSettings().setInt("bg", 7);
  bar.OnClickBg();
  EXPECT_EQ(sb::storedSettings().getInt("bg", 0), 2);
  EXPECT_EQ(image.tint, sandbox::backgroundColour(2));
  EXPECT_TRUE(d.bgs[1]->activeSelf());
}

TEST_F(ControlBarTest, StoredBackgroundIsAppliedAtCreationAndBadValuesShowTheDefault) {
  struct Case {
    int stored;
    int shown;
  };
  // The valid numbers are 1 to 3, so 0 and 4 are the nearest bad values on either side, and both
  // show background 1.
  for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{4, 1}}) {
    // The stored number is applied when display wakes, so each row needs a scene and a controller
    // of its own.
    sb::Scene s("SampleScene");
    sb::Object& camObject = s.createObject("Main Camera");
    camObject.add<sb::Camera>();
    sb::Object& button = s.createObject("BgButton");
    auto& image = button.add<sb::UiImage>();
    std::vector<sb::Object*> bgs = {&s.createObject("a"), &s.createObject("b"), &s.createObject("c")};
    bgs[1]->setActive(false);
    bgs[2]->setActive(false);
    sb::storedSettings().setInt("bg", c.stored);
    // display wakes when added: its fields must be in place first, as content loading does.
    camObject.setActive(false);
    auto& controller = camObject.add<display>();
    controller.bgButton = &button;
    for (auto* b : bgs) controller.bgs.emplace_back(b);
    camObject.setActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bgs[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown - 1);
    EXPECT_EQ(image.tint, sandbox::backgroundColour(c.shown));
  }
}

TEST_F(ControlBarTest, DeleteAllRemovesTheListedAndHidesTheButtonsButTheFirecrackers) {
  sb::Object& dragged = makeBody("crate(Clone)", {0, 0});
  sb::Object& kept = makeBody("bullet(Clone)", {2, 0});
  d.globalList = {&dragged, nullptr};
  d.pressedInst = &dragged;
  d.buttons.button(ButtonKind::Detonate) = &scene.createObject("det");
  d.buttons.button(ButtonKind::Petarda2) = &scene.createObject("pet2");
  bar.onDeleteAllClick();
  scene.frame(0.02f);
  EXPECT_TRUE(d.globalList.empty());
  EXPECT_EQ(scene.find("crate(Clone)"), nullptr);
  EXPECT_NE(scene.find("bullet(Clone)"), nullptr) << "what items spawned themselves stays";
  EXPECT_FALSE(d.pressedInst) << "the dragged item went with the list";
  EXPECT_FALSE(d.buttons.button(ButtonKind::Detonate)->activeSelf());
  EXPECT_TRUE(d.buttons.button(ButtonKind::Petarda2)->activeSelf());
  (void)kept;
}

TEST_F(ControlBarTest, RagdollsPresentAtStartJoinTheDeleteAllListOnlyInTheSandbox) {
  for (const char* sceneName : {"SampleScene", "Menu"}) {
    sb::Scene s(sceneName);
    sb::Object& camObject = s.createObject("Main Camera");
    camObject.add<sb::Camera>();
    auto& controller = camObject.add<display>();
    // Made after display was added, so display's waking cannot have found it; it has to be in the
    // list by the end of the first frame.
    sb::Object& standing = s.createObject("Stick");
    standing.setTag("stick");
    s.frame(0.02f);
    EXPECT_EQ(controller.globalList.size(), std::string(sceneName) == "SampleScene" ? 1u : 0u) << sceneName;
  }
}

TEST_F(ControlBarTest, NearestStickIsTheFirstOfTheClosestActiveTorsos) {
  EXPECT_EQ(d.getNearestStick({0, 0}), nullptr);
  sb::Object& far = scene.createObject("far");
  far.transform().setPosition(sb::Vec2{5, 0});
  sb::Object& left = scene.createObject("left");
  left.transform().setPosition(sb::Vec2{-1, 0});
  sb::Object& right = scene.createObject("right");
  right.transform().setPosition(sb::Vec2{1, 0});
  sb::Object& off = scene.createObject("off");
  off.transform().setPosition(sb::Vec2{0.1f, 0});
  // From the origin, left and right are both 1 away, and left was created and tagged first. The
  // object called off is nearer, at 0.1, but inactive, so it must not count. From {4, 0}, far is 1
  // away and right is 3.
  for (sb::Object* o : {&far, &left, &right, &off}) o->setTag("telo1");
  off.setActive(false);
  EXPECT_EQ(d.getNearestStick({0, 0}), &left) << "equal distances: the first found wins";
  EXPECT_EQ(d.getNearestStick({4, 0}), &far);
}

// Each test has its own directory, so the settings file survives from one simulated start to the
// next within a test but not into another test.
struct MenuTest : ::testing::Test {
  sbtest::TempDir dir;
  void TearDown() override { sb::useSettingsFile(""); }
  /// A fresh start of the program: settings read from the file, the menu scene built anew.
  std::string startAndReadPicture(bool tap) {
    sb::useSettingsFile(dir.file("settings.json"));
    sb::Scene menu("Menu");
    sb::Object& button = menu.createObject("ModeButton");
    // Kept inactive until the sprites are in place, because MenuButton picks its picture when it
    // wakes and would otherwise find no sprites.
    button.setActive(false);
    auto& image = button.add<sb::UiImage>();
    auto& mode = button.add<MenuButton>();
    mode.sprites = {sb::Sprite{"off"}, sb::Sprite{"on"}};
    button.setActive(true);
    if (tap) mode.OnClickMode();
    // Read after the tap, so a start with a tap returns the picture after the toggle and one
    // without returns the stored mode's picture.
    return image.sprite.name;
  }
};

TEST_F(MenuTest, ModeToggleIsStoredAndSurvivesARestart) {
  EXPECT_EQ(startAndReadPicture(false), "off");
  EXPECT_EQ(startAndReadPicture(true), "on");
  EXPECT_EQ(startAndReadPicture(false), "on") << "after a restart";
  EXPECT_EQ(sb::storedSettings().getInt("mode", -1), 1);
  sb::storedSettings().setInt("mode", 5);
  EXPECT_EQ(startAndReadPicture(false), "on") << "any value but 0 is on";
  EXPECT_EQ(startAndReadPicture(true), "off") << "and a tap turns it off";
  EXPECT_EQ(sb::storedSettings().getInt("mode", -1), 0);
}

}  // namespace
