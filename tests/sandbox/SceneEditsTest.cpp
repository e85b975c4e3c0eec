// Every player action that changes the scene tells the edit hooks once, before the change
// ("begin", or "drag" when a press starts) and when complete ("done <kind>", or "end moved" /
// "end still" when the press lets go); an action that changes nothing tells nothing.
#include "sandbox/SandboxFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/MouseHinge.h"
#include "sandbox/RopeTool.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/cameraButton.h"
#include "sandbox/createInstance.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const char* kindName(sandbox::EditKind k) {
  using K = sandbox::EditKind;
  switch (k) {
    case K::Spawn: return "Spawn";
    case K::Delete: return "Delete";
    case K::DeleteAll: return "DeleteAll";
    case K::RopeTie: return "RopeTie";
    case K::RopeCut: return "RopeCut";
    case K::Freeze: return "Freeze";
    case K::MenuAction: return "MenuAction";
    case K::Drag: return "Drag";
    case K::Connect: return "Connect";
    case K::Disconnect: return "Disconnect";
    case K::Toggle: return "Toggle";
  }
  return "?";
}

struct SceneEditsTest : sbtest::SandboxFixture {
  std::vector<std::string> log;
  sb::Object& anchor = makeAnchor();
  sb::Object& crate = makeBody("crate(Clone)", {1, 1});
  sb::Object& ball = makeBody("ball(Clone)", {-2, 1});
  sb::Object& tmpl = scene.createTemplate("plank");
  createInstance& slot = scene.createObject("slot").add<createInstance>();
  ItemMenu& menu = cam.add<ItemMenu>();
  cameraButton& button = scene.createObject("DeleteAll").add<cameraButton>();

  SceneEditsTest() {
    anchor.add<MouseHinge>();
    tmpl.add<sb::RigidBody>();
    slot.realItem = &tmpl;
    menu.panel = &scene.createObject("panel");
    d.globalList = {crate.ref(), ball.ref()};
    auto hooks = std::make_shared<sandbox::EditHooks>();
    hooks->begins = [this](sb::Scene&) { log.push_back("begin"); };
    hooks->done = [this](sb::Scene&, sandbox::EditKind k) { log.push_back(std::string("done ") + kindName(k)); };
    hooks->dragStarts = [this](sb::Scene&) { log.push_back("drag"); };
    hooks->dragEnds = [this](sb::Scene&, bool moved) { log.push_back(moved ? "end moved" : "end still"); };
    scene.provide(std::move(hooks));
    frames(1);
  }

  void press(sb::Vec2 at, sb::Vec2 to) {
    input().pointerMove(screenOf(at));
    frames(1);
    input().pointerDown(screenOf(at));
    frames(1);
    // The way is cut into ten equal steps with a frame each: from {1, 1} to {3, 2}, the fifth step
    // is at {2, 1.5}. When `at` equals `to`, the pointer stays put and the press ends "still".
    for (int i = 1; i <= 10; ++i) {
      input().pointerMove(screenOf(at + (to - at) * (static_cast<float>(i) / 10)));
      frames(1);
    }
    input().pointerUp(screenOf(to));
    frames(1);
  }
  void menuOn(sb::Object& item, void (ItemMenu::*action)()) {
    // Asks for the present position, because an earlier case has dragged the crate away from where
    // it was made.
    input().pointerMove(screenOf(item.transform().position().xy()));
    input().mouseButton(sb::MouseButton::Right, true);
    frames(1);
    input().mouseButton(sb::MouseButton::Right, false);
    frames(1);
    // On failure this leaves only the helper: the action is skipped, and the test goes on to
    // compare the log.
    ASSERT_TRUE(menu.isOpen());
    (menu.*action)();
  }
};

TEST_F(SceneEditsTest, EachActionReportsItselfOnce) {
  auto actions = std::make_shared<sandbox::ItemMenuActions>();
  actions->isRagdoll = [](sb::Object&) { return true; };
  actions->heal = [](sb::Object&) { return true; };
  actions->revive = [](sb::Object&) { return false; };  // nothing to revive: no edit
  scene.provide(std::move(actions));
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"slot spawn", [&] { slot.OnClickCreate(); }, {"begin", "done Spawn"}},
      {"drag", [&] { press({1, 1}, {3, 2}); }, {"drag", "end moved"}},
      {"still press", [&] { press({-2, 1}, {-2, 1}); }, {"drag", "end still"}},
      {"freeze from the menu", [&] { menuOn(crate, &ItemMenu::onMenuFreeze); }, {"begin", "done Freeze"}},
      {"duplicate", [&] { menuOn(ball, &ItemMenu::onMenuDuplicate); }, {"begin", "done MenuAction"}},
      {"heal", [&] { menuOn(ball, &ItemMenu::onMenuHeal); }, {"begin", "done MenuAction"}},
      {"revive that does nothing", [&] { menuOn(ball, &ItemMenu::onMenuRevive); }, {"begin"}},
      {"tie: first end", [&] { d.ropeMode = 1; sandbox::ropeAction(d, ball); }, {}},
      {"tie: second end", [&] { sandbox::ropeAction(d, crate); }, {"begin", "done RopeTie"}},
      {"cut elsewhere", [&] { d.ropeMode = 2; sandbox::ropeAction(d, anchor); }, {}},
      {"cut", [&] { sandbox::ropeAction(d, crate); }, {"begin", "done RopeCut"}},
      {"menu delete", [&] { d.ropeMode = 0; menuOn(ball, &ItemMenu::onMenuDelete); }, {"begin", "done Delete"}},
      {"delete all", [&] { button.onDeleteAllClick(); }, {"begin", "done DeleteAll"}},
      {"delete all of nothing", [&] { frames(1); button.onDeleteAllClick(); }, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    c.act();
    EXPECT_THAT(log, ElementsAreArray(c.told)) << c.what;
  }
}

TEST_F(SceneEditsTest, APressInTieModeIsADragAroundTheTie) {
  d.ropeMode = 1;
  // Leaves the ball waiting as the first end, so the press on the crate below completes the rope.
  sandbox::ropeAction(d, ball);
  log.clear();
  press({1, 1}, {1, 1});
  // The order matters: the tie's begin and done fall between the start and the end of the drag,
  // and with the pointer unmoved the drag ends "still" although a rope was made.
  EXPECT_THAT(log, ElementsAre("drag", "begin", "done RopeTie", "end still"));
}

}  // namespace
