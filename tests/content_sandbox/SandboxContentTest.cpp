// The menu and sandbox scenes as shipped: the scripted runs end the way the game should, the
// scene controller's content is wired, and the controls stay on screen and apart on desktop,
// phone and tablet screens in every inventory state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "game/ComponentTypes.h"
#include "common/HeadlessRun.h"
#include "game/GameScene.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/SettingsStore.h"
#include "platform/setup/SceneSetup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "sandbox/Backgrounds.h"
#include "sandbox/cameraButton.h"
#include "sandbox/ThingInfo.h"
#include "sandbox/TimeControl.h"
#include "sandbox/createInstance.h"
#include "sandbox/stickPress.h"
#include "sandbox/display.h"
#include "promotion/LoadCustomAd.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using sbtest::componentFields;

// The menu first and the sandbox second, as the game's scene list has them.
const std::vector<fs::path> kScenes = {sbtest::shipped("scenes/menu.json"), sbtest::shipped("scenes/SampleScene.json")};

// A shipped script played to its end, its screenshots and dumps in the run's output folder.
struct ScriptRun : sbtest::HeadlessRun {
  ScriptRun(const std::string& name, int frames) : HeadlessRun(frames, kScenes) {
    scriptFile(sbtest::shipped("scripts/" + name));
    EXPECT_EQ(run(), 0) << name;
  }
};

TEST(SandboxScriptTest, DeleteZoneTakesTheDraggedCrateAndTheAnchorLetsGo) {
  ScriptRun run("sandbox_delete.txt", 230);
  const json dump = run.dump();
  ASSERT_EQ(dump["scene"], "SampleScene");
  auto objects = sbtest::objectsByPath(dump);
  EXPECT_EQ(objects.count("sandboxCrate(Clone)"), 0u);

  const json* d = componentFields(objects["Main Camera"], "display");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE((*d)["pressedInst"].is_null());
  // The one spawned crate was registered for delete-all and has been destroyed since.
  ASSERT_EQ((*d)["globalList"].size(), 1u);
  EXPECT_TRUE((*d)["globalList"][0].is_null());

  const json* hinge = componentFields(objects["MouseHinge"], "HingeJoint");
  ASSERT_NE(hinge, nullptr);
  EXPECT_TRUE((*hinge)["connectedBody"].is_null());
  EXPECT_TRUE(fs::exists(run.out("sandbox_menu.png")));
}

// One run of the rope script: the dump it takes right after the tie, and the one at its end.
TEST(SandboxScriptTest, RopeTiesTheCrateToTheWeightAndTheCutRemovesIt) {
  ScriptRun run("sandbox_rope.txt", 775);
  {
    SCOPED_TRACE("tied");
    auto objects = sbtest::objectsByPath(run.dump("sandbox_rope_tied.json"));
    const json* d = componentFields(objects["Main Camera"], "display");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((*d)["ropeMode"], 1);
    EXPECT_EQ((*d)["ropeList"], json::array({"sandboxCrate(Clone)"}));
    EXPECT_EQ((*d)["ropeList2"], json::array({"sandboxWeight(Clone)"}));
    const json* joint = componentFields(objects["sandboxCrate(Clone)"], "DistanceJoint");
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ((*joint)["connectedBody"], "sandboxWeight(Clone)");
    const json* line = componentFields(objects["sandboxCrate(Clone)"], "LineDrawer");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((*line)["layer"], "ui");
  }
  {
    SCOPED_TRACE("cut");
    auto objects = sbtest::objectsByPath(run.dump());
    const json* d = componentFields(objects["Main Camera"], "display");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((*d)["ropeMode"], 2);
    EXPECT_TRUE((*d)["ropeList"].empty());
    EXPECT_TRUE((*d)["ropeList2"].empty());
    ASSERT_EQ(objects.count("sandboxCrate(Clone)"), 1u);
    ASSERT_EQ(objects.count("sandboxWeight(Clone)"), 1u);
    EXPECT_EQ(componentFields(objects["sandboxCrate(Clone)"], "DistanceJoint"), nullptr);
    EXPECT_EQ(componentFields(objects["sandboxCrate(Clone)"], "LineDrawer"), nullptr);
  }
  for (const char* shot : {"sandbox_things.png", "sandbox_rope_tied.png", "sandbox_rope_lift.png", "sandbox_rope_cut.png"})
    EXPECT_TRUE(fs::exists(run.out(shot))) << shot;
}

// The sandbox scene built from the shipped files, without a window.
struct SandboxScene {
  sbtest::TempDir dir;
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::Scene> scene;
  sb::BuildReport report;

  SandboxScene() {
    game::registerAllComponents();
    catalog.open(sbtest::makeContent(dir.file("content"), kScenes));
    scene = std::make_unique<sb::Scene>(catalog.sceneName(1));
    sb::addSceneSystems(*scene);
    game::provideGameServices(*scene);
    report = sb::buildScene(*scene, catalog, 1);
  }
  sb::Object& find(const std::string& name) {
    sb::Object* o = scene->find(name);
    if (!o) ADD_FAILURE() << "no object named " << name;
    return o ? *o : *scene->mainCamera();
  }
  display& controller() { return *scene->mainCamera()->get<display>(); }
  sb::Rect rect(const std::string& name) {
    const sb::UiNode* n = scene->system<sb::UiSystem>().node(find(name));
    if (!n) ADD_FAILURE() << name << " is not laid out";
    return n ? n->screen : sb::Rect{};
  }
};

TEST(SandboxSceneTest, SceneControllerContentIsWired) {
  SandboxScene s;
  // Other subsystems' templates may be mid-work; the two sandbox scenes themselves are clean.
  for (const std::string& e : s.report.errors)
    EXPECT_EQ(e.find("scenes/"), std::string::npos) << e;
  ASSERT_EQ(s.scene->name(), "SampleScene");
  display& d = s.controller();
  for (const auto* ref :
       {&d.mouseHinge, &d.cameraRig.zoomI, &d.cameraRig.zoomO, &d.invList, &d.invBG, &d.xButton, &d.bgButton})
    EXPECT_TRUE(*ref);
  EXPECT_TRUE(d.audioSource);
  ASSERT_EQ(d.invLines.size(), 2u);
  ASSERT_EQ(d.bgs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(d.bgs[i]->activeSelf(), i == 0) << i;
  EXPECT_GE(d.stickDead.size(), 2u);
  EXPECT_GE(d.sounds.size(), 3u);
  EXPECT_EQ(d.musicZvucnik.size(), 3u);
  for (const sandbox::ButtonKind kind : sandbox::allButtonKinds()) {
    const sb::Ref<sb::Object>& b = d.buttons.button(kind);
    ASSERT_TRUE(b) << sandbox::buttonFieldName(kind);
    EXPECT_FALSE(b->activeSelf()) << b->name();
  }
  for (const auto& o : {d.invList, d.invBG, d.xButton, d.invLines[0], d.invLines[1]}) EXPECT_FALSE(o->activeSelf());

  // The pointer anchor drags; the checker rides it on a simulated body of its own.
  sb::Object& anchor = *d.mouseHinge;
  EXPECT_EQ(anchor.layer(), "Ignore Raycast");
  EXPECT_TRUE(anchor.get<sb::RigidBody>()->isKinematic());
  sb::Object& checker = s.find("HingeCheckerCollider");
  EXPECT_EQ(checker.layer(), "Ignore Raycast");
  EXPECT_FALSE(checker.get<sb::RigidBody>()->isKinematic());
  EXPECT_TRUE(checker.get<sb::Collider>()->isTrigger());

  // Every slot spawns a template when its own button is tapped.
  int slots = 0;
  // Pages 2 and 3 start hidden, where a scene search does not look.
  sb::Object& page1 = s.find("InvPage1");
  sb::Object* page2 = page1.parent()->findChild("InvPage2");
  sb::Object* page3 = page1.parent()->findChild("InvPage3");
  ASSERT_TRUE(page2 && page3);
  for (sb::Object* parent : {&page1, page2, page3}) {
    sb::Object& page = *parent;
    for (int i = 0; i < page.childCount(); ++i) {
      sb::Object& slot = *page.child(i);
      auto* spawn = slot.get<createInstance>();
      if (!spawn) continue;
      ++slots;
      EXPECT_TRUE(spawn->realItem) << slot.name();
      EXPECT_FALSE(spawn->swish.name.empty()) << slot.name();
      auto* button = slot.get<sb::Button>();
      ASSERT_NE(button, nullptr) << slot.name();
      EXPECT_EQ(button->handler, "OnClickCreate");
      EXPECT_EQ(button->target.get(), &slot);
    }
  }
  // Four props, twelve ragdolls and guns, twelve blades and barrels.
  EXPECT_EQ(slots, 4 + 12 + 12);

  // The things list offers every item a player can pick up (the zombie looks are only copied
  // from, never spawned), each under a caption that fits its slot and with a picture.
  s.find("ThingsButton").get<cameraButton>()->OnClickThingsButton();
  std::map<std::string, const createInstance*> listed;
  for (int i = 0; i < d.invList->childCount(); ++i)
    if (const auto* spawn = d.invList->child(i)->get<createInstance>(); spawn && spawn->realItem)
      listed[spawn->realItem->name()] = spawn;
  for (sb::Object* t : s.scene->templates()) {
    if (!t->get<stickPress>() || t->name().find("Real") != std::string::npos) continue;
    EXPECT_EQ(listed.count(t->name()), 1u) << t->name() << " is not in the things list";
    const auto* info = t->get<ThingInfo>();
    ASSERT_NE(info, nullptr) << t->name();
    EXPECT_FALSE(info->title.empty()) << t->name();
    EXPECT_LE(info->title.size(), 11u) << t->name() << ": \"" << info->title << "\" overflows its slot";
    EXPECT_TRUE(info->icon) << t->name();
  }
  EXPECT_GE(listed.size(), 41u);
}

struct Screen {
  const char* name;
  int width, height;
};

class SandboxLayoutTest : public ::testing::TestWithParam<Screen> {};

bool overlaps(const sb::Rect& a, const sb::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void expectOnScreen(const sb::Rect& r, const Screen& s, const std::string& what) {
  EXPECT_GE(r.x, 0) << what;
  EXPECT_GE(r.y, 0) << what;
  EXPECT_LE(r.x + r.w, static_cast<float>(s.width) + 0.5f) << what;
  EXPECT_LE(r.y + r.h, static_cast<float>(s.height) + 0.5f) << what;
  EXPECT_GT(r.w, 0) << what;
}

void expectApart(SandboxScene& s, const std::vector<std::string>& names, const std::string& state) {
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(overlaps(s.rect(names[i]), s.rect(names[j]))) << names[i] << " and " << names[j] << ", " << state;
}

TEST_P(SandboxLayoutTest, ControlsStayOnScreenAndApartInEveryInventoryState) {
  const Screen screen = GetParam();
  SandboxScene s;
  s.scene->mainCamera()->get<sb::Camera>()->setScreenSize(screen.width, screen.height);
  s.scene->frame(1.0f / 60);
  sb::UiSystem& ui = s.scene->system<sb::UiSystem>();

  // The promotion panel's frame (round its picture and caption) as it is once a picture came.
  s.find("PromoPanel").get<LoadCustomAd>()->okvir->setActive(true);
  const std::vector<std::string> bar = {"ZoomIn", "ZoomOut", "Move", "Rope", "DeleteAll", "BgButton",
                                        "InventoryButton", "Page1", "Page2", "Page3", "ThingsButton", "PromoFrame",
                                        "UndoButton", "RedoButton", "SlotsButton", "TimeButton"};
  // Each inventory state, reached through the buttons' own handlers: the page shown and the
  // delete zone sit below the tabs, the zone below the page, all on screen.
  struct State {
    const char* name;
    const char* page;  // nullptr: closed
    std::function<void()> enter;
  };
  auto handler = [&](const char* name) { return s.find(name).get<cameraButton>(); };
  const State states[] = {
      {"page 1", "InvPage1", [] {}},
      {"page 2", "InvPage2", [&] { handler("Page2")->onInventory2Click(); }},
      {"page 3", "InvPage3", [&] { handler("Page3")->onInventory3Click(); }},
      {"closed", nullptr, [&] { handler("InventoryButton")->onEnableInventoryClick(); }},
  };
  for (const State& st : states) {
    st.enter();
    ui.layout();
    std::vector<std::string> shown = bar;
    shown.push_back("DeleteZone");
    if (st.page) shown.push_back(st.page);
    for (const auto& n : shown) expectOnScreen(s.rect(n), screen, n + ", " + st.name);
    expectApart(s, shown, st.name);
    // Every slot of the page shown lies inside the page's frame.
    if (st.page) {
      const sb::Rect page = s.rect(st.page);
      sb::Object& pageObject = s.find(st.page);
      for (int i = 0; i < pageObject.childCount(); ++i) {
        const sb::UiNode* n = ui.node(*pageObject.child(i));
        ASSERT_NE(n, nullptr);
        EXPECT_GE(n->screen.y, page.y) << pageObject.child(i)->name() << ", " << st.name;
        EXPECT_LE(n->screen.y + n->screen.h, page.y + page.h) << pageObject.child(i)->name() << ", " << st.name;
        EXPECT_GE(n->screen.x, page.x) << pageObject.child(i)->name() << ", " << st.name;
        EXPECT_LE(n->screen.x + n->screen.w, page.x + page.w) << pageObject.child(i)->name() << ", " << st.name;
      }
    }
    const sb::Rect zone = s.rect("DeleteZone");
    const sb::Rect tabs = s.rect("Page2");
    EXPECT_GE(zone.y, tabs.y + tabs.h) << st.name;
    if (st.page) {
      const sb::Rect page = s.rect(st.page);
      EXPECT_GE(page.y, tabs.y + tabs.h) << st.name;
      EXPECT_GE(zone.y, page.y + page.h) << st.name;
      // Close under the page, not lost far below it.
      EXPECT_LT(zone.y - (page.y + page.h), 0.1f * static_cast<float>(screen.height)) << st.name;
      // Items drop in at the middle of the view: on screens from 16:10 up the inventory keeps
      // clear of it, so nothing lands behind a page.
      if (screen.width * 10 >= screen.height * 16) {
        EXPECT_GT(page.x, static_cast<float>(screen.width) / 2) << st.name;
      }
    }
  }

  // The paused mark lies on the time button, which then says nothing of its own, and on
  // nothing else.
  TimeControl& time = *s.scene->mainCamera()->get<TimeControl>();
  s.scene->time().setPaused(true);
  s.scene->frame(1.0f / 60);
  ui.layout();
  ASSERT_TRUE(time.pausedMark && time.pausedMark->activeInHierarchy());
  const sb::Rect mark = ui.node(*time.pausedMark)->screen, button = s.rect("TimeButton");
  EXPECT_NEAR(mark.x, button.x, 0.5f);
  EXPECT_NEAR(mark.y, button.y, 0.5f);
  EXPECT_NEAR(mark.w, button.w, 0.5f);
  EXPECT_NEAR(mark.h, button.h, 0.5f);
  EXPECT_EQ(time.label->text, "");
  s.scene->time().setPaused(false);
  s.scene->frame(1.0f / 60);

  // The global action buttons, all shown at once: the twelve share one place (only one of
  // them is ever up), the two firecracker buttons have their own.
  display& d = s.controller();
  using sandbox::ButtonKind;
  for (const ButtonKind kind : {ButtonKind::Detonate, ButtonKind::Petarda, ButtonKind::Petarda2, ButtonKind::Zvucnik})
    d.buttons.button(kind)->setActive(true);
  handler("InventoryButton")->onEnableInventoryClick();  // open again, on the tallest page's neighbour
  handler("Page2")->onInventory2Click();
  ui.layout();
  std::vector<std::string> withGlobals = bar;
  for (const char* n : {"DeleteZone", "InvPage2", "DetonateButton", "PetardaButton", "Petarda2Button"})
    withGlobals.push_back(n);
  for (const auto& n : withGlobals) expectOnScreen(s.rect(n), screen, n);
  expectApart(s, withGlobals, "global buttons shown");
  EXPECT_EQ(s.rect("DetonateButton").y, s.rect("ZvucnikButton").y);

  // The things list covers the screen; its slots and close button are on it and apart.
  handler("ThingsButton")->OnClickThingsButton();
  ui.layout();
  std::vector<std::string> list = {"XButton", "ThingSandboxCrate", "ThingSandboxBall", "ThingSandboxPlank",
                                   "ThingSandboxWeight"};
  // The page arrows are up only once the items outgrow one page.
  for (const char* n : {"PrevPage", "NextPage", "PageLabel"})
    if (const sb::Object* o = d.invList->findChild(n); o && o->activeInHierarchy()) list.push_back(n);
  for (const auto& n : list) expectOnScreen(s.rect(n), screen, n);
  expectApart(s, list, "things list");
  // Each caption lies on its tile in letters readable at this size (at least 14 pixels on a
  // 720-pixel-high screen), drawn smaller only where a name would run past the tile.
  for (int i = 0; i < d.invList->childCount(); ++i) {
    sb::Object* slot = d.invList->child(i);
    sb::Object* caption = slot->findChild("Caption");
    if (!caption || !slot->activeInHierarchy()) continue;
    const sb::UiNode* tile = ui.node(*slot);
    const sb::UiNode* text = ui.node(*caption);
    ASSERT_TRUE(tile && text) << slot->name();
    EXPECT_GE(text->screen.x, tile->screen.x) << slot->name();
    EXPECT_LE(text->screen.x + text->screen.w, tile->screen.x + tile->screen.w) << slot->name();
    const auto* label = caption->get<sb::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->shrinkToFit) << slot->name();
    EXPECT_GE(label->fontSize * text->unitsToPixels.y, 14.0f * static_cast<float>(screen.height) / 720) << slot->name();
  }
  EXPECT_EQ(ui.controlAt(s.rect("ZoomIn").center()), &s.find("ThingsBG"));
}

// The open page's button shows it, whichever handler opened it; none does while the inventory
// is closed.
TEST(SandboxSceneTest, TheOpenPagesButtonShowsIt) {
  SandboxScene s;
  auto handler = [&](const char* name) { return s.find(name).get<cameraButton>(); };
  auto open = [&]() {
    s.scene->frame(1.0f / 60);
    std::string out;
    for (const char* tab : {"Page1", "Page2", "Page3"})
      out += s.find(tab).get<sb::UiImage>()->sprite.name == "ui_tab_open" ? tab : "";
    return out;
  };
  EXPECT_EQ(open(), "Page1") << "at start";
  handler("Page3")->onInventory3Click();
  EXPECT_EQ(open(), "Page3");
  handler("InventoryButton")->onEnableInventoryClick();
  EXPECT_EQ(open(), "") << "closed";
  handler("Page2")->onInventory2Click();
  EXPECT_EQ(open(), "") << "pages do not change while closed";
  handler("InventoryButton")->onEnableInventoryClick();
  EXPECT_EQ(open(), "Page3") << "reopened on the remembered page";
  handler("Page2")->onInventory2Click();
  EXPECT_EQ(open(), "Page2");
}

INSTANTIATE_TEST_SUITE_P(Screens, SandboxLayoutTest,
                         ::testing::Values(Screen{"desktop16x9", 1280, 720}, Screen{"phone19x9", 2340, 1080},
                                           Screen{"tablet4x3", 1024, 768}, Screen{"laptop16x10", 1920, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Choose a background with its button, quit, start again: the scene shows the stored one and
// the button wears its colour. A stored value outside 1 to 3 leaves the scene's own first
// background. Each start reads the settings file afresh, as a new run of the program does.
TEST(SandboxRestartTest, TheStoredBackgroundIsTheOneShownAfterARestart) {
  struct Case {
    const char* label;
    int taps;       // background button taps in the first run
    int written;    // or a value written into the file beforehand (0: none)
    int shown;      // the background shown after the restart
  };
  const Case cases[] = {
      {"never chosen", 0, 0, 1}, {"second", 1, 0, 2}, {"third", 2, 0, 3},
      {"round to the first", 3, 0, 1}, {"stored 0", 0, -1, 1}, {"stored 4", 0, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sbtest::TempDir data;
    const std::string file = data.path() + "/settings.json";
    if (c.written) data.write("settings.json", R"({"bg": )" + std::to_string(c.written == -1 ? 0 : c.written) + "}");
    {
      sb::useSettingsFile(file);
      SandboxScene first;
      sb::Input& input = first.scene->system<sb::InputSystem>().input();
      first.scene->frame(1.0f / 60);
      for (int i = 0; i < c.taps; ++i) {
        const sb::Rect r = first.rect("BgButton");
        const sb::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        input.pointerDown(centre);
        first.scene->frame(1.0f / 60);
        input.pointerUp(centre);
        first.scene->frame(1.0f / 60);
      }
    }
    sb::useSettingsFile(file);
    SandboxScene again;
    again.scene->frame(1.0f / 60);
    display& d = again.controller();
    ASSERT_EQ(d.bgs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(d.bgs[i]->activeInHierarchy(), static_cast<int>(i) == c.shown - 1) << "background " << i + 1;
    if (!c.written) {
      EXPECT_EQ(sb::storedSettings().getInt("bg", 1), c.shown);
      const sb::Color tint = d.bgButton->get<sb::UiImage>()->tint;
      const sb::Color want = sandbox::backgroundColour(c.shown);
      EXPECT_NEAR(tint.r, want.r, 1e-6);
      EXPECT_NEAR(tint.g, want.g, 1e-6);
      EXPECT_NEAR(tint.b, want.b, 1e-6);
    }
  }
  sb::useSettingsFile("");
}

}  // namespace

namespace {

// The spread of the two crates beside the barrel, from a dump.
float crateSpread(const json& dump) {
  std::vector<float> xs;
  for (const json& o : dump["objects"])
    if (o["name"] == "sandboxCrate(Clone)") xs.push_back(o["position"][0].get<float>());
  return xs.size() == 2 ? std::abs(xs[0] - xs[1]) : -1;
}

TEST(ControlsScriptTest, ABlastWatchedInSingleSteps) {
  ScriptRun run("controls_blast_steps.txt", 140);
  const json paused = run.dump("step0.json");
  const json stepped = run.dump("step18.json");
  EXPECT_TRUE(paused["paused"]);
  EXPECT_TRUE(stepped["paused"]);
  EXPECT_NEAR(stepped["time"].get<double>() - paused["time"].get<double>(), 18 * 0.02, 1e-4)
      << "eighteen steps, each one physics step of game time, however many frames they took";
  EXPECT_GT(crateSpread(stepped), crateSpread(paused) + 1) << "the blast pushed the crates apart step by step";
  for (const char* shot : {"step8.png", "step10.png", "step13.png", "step18.png"})
    EXPECT_TRUE(fs::exists(run.out(shot))) << shot;
}

TEST(ControlsScriptTest, ARagdollFrozenInMidAirWithItsMenuOpen) {
  ScriptRun run("controls_frozen_menu.txt", 100);
  auto frozen = sbtest::objectsByPath(run.dump("frozen.json"));
  auto objects = sbtest::objectsByPath(run.dump("menu.json"));
  ASSERT_EQ(objects.count("Stick(Clone)"), 1u);
  // Every body part hangs where it was frozen, through forty frames of gravity and the press.
  int parts = 0;
  for (const auto& [path, o] : objects)
    if (path.rfind("Stick(Clone)/", 0) == 0 && componentFields(o, "RigidBody") && frozen.count(path)) {
      ++parts;
      for (int axis : {0, 1})
        EXPECT_NEAR(o["position"][axis].get<double>(), frozen[path]["position"][axis].get<double>(), 1e-3) << path;
    }
  EXPECT_GE(parts, 11);
  EXPECT_NE(componentFields(objects["Stick(Clone)"], "Frozen"), nullptr);
  ASSERT_EQ(objects.count("ThingsCanvas/ItemMenu"), 1u);
  EXPECT_TRUE(objects["ThingsCanvas/ItemMenu"]["active"]);
  EXPECT_TRUE(objects["ThingsCanvas/ItemMenu/RagdollButtons"]["active"]);
  EXPECT_TRUE(fs::exists(run.out("menu.png")));
}

}  // namespace
