// The desktop's Ctrl keys give the undo, redo, save and saves-panel commands and nothing else:
// a letter with Ctrl never does its plain action, and Escape is offered to an open panel first.
#include "sandbox/SandboxFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <vector>

#include "sandbox/DesktopControls.h"
#include "sandbox/Frozen.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/cameraButton.h"

namespace {

using sandbox::SceneCommand;

struct DesktopKeysTest : sbtest::SandboxFixture {
  DesktopControls& controls = cam.add<DesktopControls>();
  std::vector<SceneCommand> heard;
  bool panelTakesBack = true;  // whether a panel is open to take Escape
  DesktopKeysTest() {
    auto hooks = std::make_shared<sandbox::EditHooks>();
    hooks->command = [this](sb::Scene&, SceneCommand c) {
      heard.push_back(c);
      return c != SceneCommand::Back || panelTakesBack;
    };
    scene.provide(std::move(hooks));
  }
  /// Holds the keys down for one frame in this order, then lets go of all of them.
  void chord(const std::vector<sb::Key>& keys) {
    for (sb::Key k : keys) input().key(k, true);
    frames(1);
    for (sb::Key k : keys) input().key(k, false);
    frames(1);
  }
};

TEST_F(DesktopKeysTest, KeysMapToTheirCommands) {
  using K = sb::Key;
  struct Case {
    const char* what;
    std::vector<sb::Key> keys;
    std::optional<SceneCommand> command;
  };
  const Case cases[] = {
      {"Ctrl+Z", {K::Ctrl, K::Z}, SceneCommand::Undo},
      {"Ctrl+Y", {K::Ctrl, K::Y}, SceneCommand::Redo},
      {"Ctrl+Shift+Z", {K::Ctrl, K::Shift, K::Z}, SceneCommand::Redo},
      {"Shift+Ctrl+Z", {K::Shift, K::Ctrl, K::Z}, SceneCommand::Redo},
      {"Ctrl+S", {K::Ctrl, K::S}, SceneCommand::Save},
      {"Ctrl+O", {K::Ctrl, K::O}, SceneCommand::OpenSlots},
      {"Z alone", {K::Z}, std::nullopt},
      {"Shift+Z", {K::Shift, K::Z}, std::nullopt},
      {"S alone", {K::S}, std::nullopt},
      {"Ctrl alone", {K::Ctrl}, std::nullopt},
      {"Ctrl+F", {K::Ctrl, K::F}, std::nullopt},
      // Offered to an open panel first (the scene is left only when nothing took it).
      {"Escape", {K::Escape}, SceneCommand::Back},
  };
  for (const Case& c : cases) {
    heard.clear();
    chord(c.keys);
    if (c.command) EXPECT_THAT(heard, ::testing::ElementsAre(*c.command)) << c.what;
    else EXPECT_TRUE(heard.empty()) << c.what;
  }
}

TEST_F(DesktopKeysTest, EscapeClosesTheThingsListBeforeAnythingElse) {
  sb::Object& list = scene.createObject("ThingsList");
  sb::Object& bg = scene.createObject("ThingsBG");
  sb::Object& x = scene.createObject("XButton");
  x.add<cameraButton>();
  d.invList = &list;
  d.invBG = &bg;
  d.xButton = &x;
  frames(1);
  // An open saves panel takes Escape first; the list stays open under it.
  chord({sb::Key::Escape});
  EXPECT_TRUE(list.activeSelf());
  // Then the list closes, as its close button closes it.
  panelTakesBack = false;
  heard.clear();
  chord({sb::Key::Escape});
  EXPECT_THAT(heard, ::testing::ElementsAre(SceneCommand::Back));
  EXPECT_FALSE(list.activeSelf());
  EXPECT_FALSE(bg.activeSelf());
  EXPECT_FALSE(x.activeSelf());
}

TEST_F(DesktopKeysTest, CtrlFDoesNotFreezeButFStillDoes) {
  sb::Object& item = makeBody("crate", {0, 0});
  d.globalList.emplace_back(&item);
  frames(1);
  input().pointerMove(screenOf({0, 0}));
  chord({sb::Key::Ctrl, sb::Key::F});
  EXPECT_FALSE(sandbox::isFrozen(item));
  chord({sb::Key::F});
  EXPECT_TRUE(sandbox::isFrozen(item));
}

}  // namespace
