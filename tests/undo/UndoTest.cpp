// Undo and redo of every kind of player edit, played through the game's own controls on the
// shipped sandbox scene: after the edit, undo gives back the scene as it was before it and redo
// the scene as it was after it, as the save captures them.
#include "undo/UndoFixture.h"

#include <functional>

#include "platform/input/Key.h"
#include "platform/services/SettingsStore.h"
#include "ragdoll/RagdollCare.h"
#include "ragdoll/stick.h"
#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/RopeTool.h"
#include "sandbox/TimeControl.h"
#include "sandbox/cameraButton.h"
#include "sandbox/createInstance.h"
#include "vocab/Vocabulary.h"

namespace {

using undotest::differs;
using undotest::UndoSandbox;

// Resting items can still settle by a hair between the capture and the edit's own snapshot.
constexpr double kTolerance = 0.02;

// The scene the tests here edit: a crate on the left, a ball on the right and a ragdoll between
// them. They stand apart, so that a tap or a drag aimed at one does not meet another.
struct Scene : UndoSandbox {
  sb::Object& crate = place("sandboxCrate", {-4, -4});
  sb::Object& ball = place("sandboxBall", {3, -4});
  sb::Object& ragdoll = place("Stick", {0, -3});
  // Lying dead, so that it rests: a standing ragdoll keeps its balance by never keeping still.
  Scene() {
    ragdollState().health = 0;
    ragdollState().stayOff();
    // The items need these frames to drop and settle; while they still fall, two captures a few
    // frames apart differ by more than kTolerance.
    run(150);
  }
  stick& ragdollState() { return *ragdoll.get<stick>(); }
  sb::Object& torso() { return *ragdoll.findPath("torso"); }
  // Opens the item menu at the object's place on screen and calls the entry's handler directly,
  // without tapping the entry. A failed ASSERT_TRUE leaves only this helper, and the test that
  // called it goes on.
  void menu(sb::Object& on, void (ItemMenu::*action)()) {
    auto& m = *scene->onMainCamera<ItemMenu>();
    ASSERT_TRUE(m.openAt(screenOf(on)));
    (m.*action)();
    run(1);
  }
};

TEST(UndoTest, EachEditKindIsUndoneAndRedone) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> prepare;  // without the history hearing of it
    std::function<void(Scene&)> edit;
  };
  auto nothing = [](Scene&) {};
  const Case cases[] = {
      {"spawn from a slot", nothing, [](Scene& s) { s.scene->find("SlotCrate")->get<createInstance>()->OnClickCreate(); }},
      {"drag into the delete zone", nothing, [](Scene& s) { s.drag(s.screenOf(s.crate), s.controlCenter("DeleteZone")); }},
      {"delete from the item menu", nothing, [](Scene& s) { s.menu(s.ball, &ItemMenu::onMenuDelete); }},
      {"delete all", nothing, [](Scene& s) { s.scene->find("DeleteAll")->get<cameraButton>()->onDeleteAllClick(); }},
      {"rope tie", nothing,
       [](Scene& s) {
         // Mode 1 ties: the first tap chooses one end, the second ties it to the other item.
         s.controller().ropeMode = 1;
         s.tap(s.screenOf(s.crate));
         s.tap(s.screenOf(s.ball));
       }},
      {"rope cut", [](Scene& s) { sandbox::tieRope(s.controller(), s.crate, s.ball); },
       [](Scene& s) {
         // Mode 2 cuts, and one tap on either tied item is enough to name the rope; here it is the
         // crate's end.
         s.controller().ropeMode = 2;
         s.tap(s.screenOf(s.crate));
       }},
      {"freeze from the item menu", nothing, [](Scene& s) { s.menu(s.crate, &ItemMenu::onMenuFreeze); }},
      {"unfreeze with F", [](Scene& s) { sandbox::toggleFreeze(s.crate); },
       [](Scene& s) {
         // The key has no target of its own, so the pointer must be over the crate before F goes
         // down.
         s.input().pointerMove(s.screenOf(s.crate));
         s.keys({sb::Key::F});
       }},
      {"duplicate", nothing, [](Scene& s) { s.menu(s.ball, &ItemMenu::onMenuDuplicate); }},
      {"heal",
       [](Scene& s) {
         // Scene leaves the ragdoll dead, so it is revived first and then loses 3 health;
         // otherwise Heal would have nothing to change on a living ragdoll.
         ragdoll::revive(s.ragdollState());
         s.ragdollState().minusHealth(3);
       },
       [](Scene& s) { s.menu(s.torso(), &ItemMenu::onMenuHeal); }},
      {"revive", nothing, [](Scene& s) { s.menu(s.torso(), &ItemMenu::onMenuRevive); }},
      {"drag that moves", nothing, [](Scene& s) { s.drag(s.screenOf(s.crate), s.screenOf(s.crate) + sb::Vec2{-150, -200}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case, so no edit or history step carries over into the next.
    Scene s;
    c.prepare(s);
    // Gives what `prepare` changed time to settle before the "before" capture.
    s.run(60);
    // Counted after `prepare`, so the check below measures the edit alone.
    const std::size_t steps = s.history.stack().undoSteps();
    const nlohmann::json before = s.capture();
    c.edit(s);
    s.run(2);
    EXPECT_EQ(s.history.stack().undoSteps(), steps + 1) << "one step per edit";
    const nlohmann::json after = s.capture();
    // Without this an edit that did nothing would pass, since undo and redo would then compare
    // equal by themselves.
    EXPECT_NE(differs(before, after, kTolerance), "") << "the edit changed the scene";
    ASSERT_TRUE(s.history.undo());
    // Captured with no frame run after the undo, so physics has not yet moved what was put back.
    EXPECT_EQ(differs(s.capture(), before, kTolerance), "") << "undo";
    s.run(1);
    ASSERT_TRUE(s.history.redo());
    EXPECT_EQ(differs(s.capture(), after, kTolerance), "") << "redo";
  }
}

TEST(UndoTest, StepsGoBackInOrderAndANewEditDropsWhatWasUndone) {
  Scene s;
  auto& slot = *s.scene->find("SlotCrate")->get<createInstance>();
  const nlohmann::json start = s.capture();
  slot.OnClickCreate();
  // The new crate falls first. Captured in the air, `one` would not match the snapshot that the
  // delete takes later.
  s.run(30);
  const nlohmann::json one = s.capture();
  s.menu(s.ball, &ItemMenu::onMenuDelete);
  ASSERT_TRUE(s.history.undo());
  EXPECT_EQ(differs(s.capture(), one, kTolerance), "");
  ASSERT_TRUE(s.history.undo());
  EXPECT_EQ(differs(s.capture(), start, kTolerance), "");
  // Two edits were made and two undone, so the third undo has to report that nothing is left.
  EXPECT_FALSE(s.history.undo()) << "nothing older than the first edit";
  s.run(1);
  slot.OnClickCreate();
  // Both undone steps were waiting to be redone until this click. No frame runs in between, so the
  // new edit must drop them at once.
  EXPECT_FALSE(s.history.redo()) << "a new edit drops the undone ones";
}

TEST(UndoTest, UndoLeavesTheCameraAndTheBackgroundAsTheyAre) {
  Scene s;
  s.scene->find("SlotCrate")->get<createInstance>()->OnClickCreate();
  s.run(2);
  sb::Object& cam = *s.scene->mainCamera();
  // Moved after the spawn took its snapshot: an undo that restored the camera as well would show
  // here.
  cam.transform().setPosition(sb::Vec3{3, 1, -10});
  s.scene->find("BgButton")->get<cameraButton>()->OnClickBg();
  s.run(1);
  // Read after the click, since the value to keep is the one chosen later than the edit being
  // undone.
  const int background = sb::storedSettings().getInt(vocab::kSettingBackground, 0);
  ASSERT_TRUE(s.history.undo());
  s.run(1);
  EXPECT_EQ(cam.transform().position().xy(), (sb::Vec2{3, 1}));
  EXPECT_EQ(sb::storedSettings().getInt(vocab::kSettingBackground, 0), background);
}

TEST(UndoTest, StillPressAddsNoStepAndUndoWaitsForADragOrAHalfTiedRope) {
  Scene s;
  // A tap is a drag of zero steps: it picks the crate up and lets it go in the same place.
  s.tap(s.screenOf(s.crate));
  EXPECT_FALSE(s.history.stack().canUndo()) << "a press that moved nothing";
  s.scene->find("SlotCrate")->get<createInstance>()->OnClickCreate();
  s.run(1);
  // Held down: no undo until it is let go.
  s.input().pointerMove(s.screenOf(s.ball));
  s.run(1);
  s.input().pointerDown(s.screenOf(s.ball));
  s.run(2);
  // The spawn above has left a step to undo, so the refusal comes from the held ball and not from
  // an empty history.
  EXPECT_FALSE(s.history.undo());
  s.input().pointerUp(s.screenOf(s.ball));
  s.run(1);
  // The rope's first end chosen: no undo until it is tied or the tool is left.
  s.controller().ropeMode = 1;
  s.tap(s.screenOf(s.ball));
  EXPECT_FALSE(s.history.undo());
  s.controller().ropeMode = 0;
  // Leaving the tool by hand takes both lines: the mode goes back to 0 and the chosen first end is
  // forgotten.
  s.controller().preesedInstRope1 = nullptr;
  // The refused undos used nothing up: once drag and rope are over, there is still a step to take
  // back.
  EXPECT_TRUE(s.history.undo());
}

TEST(UndoTest, WorksWhilePausedAndFromTheKeysAndButtons) {
  Scene s;
  // Paused, the spawned crate does not fall, so `before` and `after` stay good for the whole run
  // of steps.
  s.scene->onMainCamera<TimeControl>()->togglePause();
  s.run(1);
  const nlohmann::json before = s.capture();
  s.scene->find("SlotCrate")->get<createInstance>()->OnClickCreate();
  s.run(2);
  const nlohmann::json after = s.capture();
  struct Step {
    const char* what;
    std::function<void()> press;
    const nlohmann::json& expect;
  };
  // Each row starts from where the row above left the scene, so the order matters. Z alone expects
  // `after` because Ctrl+Shift+Z has just redone the spawn and a bare Z must change nothing.
  const Step steps[] = {
      {"Ctrl+Z", [&] { s.keys({sb::Key::Ctrl, sb::Key::Z}); }, before},
      {"Ctrl+Y", [&] { s.keys({sb::Key::Ctrl, sb::Key::Y}); }, after},
      {"undo button", [&] { s.tap(s.controlCenter("UndoButton")); }, before},
      {"Ctrl+Shift+Z", [&] { s.keys({sb::Key::Ctrl, sb::Key::Shift, sb::Key::Z}); }, after},
      {"Z alone", [&] { s.keys({sb::Key::Z}); }, after},
      {"undo button again", [&] { s.tap(s.controlCenter("UndoButton")); }, before},
      {"redo button", [&] { s.tap(s.controlCenter("RedoButton")); }, after},
  };
  for (const Step& st : steps) {
    st.press();
    EXPECT_EQ(differs(s.capture(), st.expect, kTolerance), "") << st.what;
  }
}

}  // namespace
