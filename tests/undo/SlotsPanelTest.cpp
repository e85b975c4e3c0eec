// The saves panel on the shipped sandbox scene: save and load per slot with the slot's time, the
// keys that open it, close it and save, a backdrop that keeps taps from the world, and a load
// that says on screen what it skipped.
#include "undo/UndoFixture.h"

#include <filesystem>

#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "platform/input/Key.h"
#include "platform/ui/Label.h"
#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/cameraButton.h"
#include "save/SlotStore.h"
#include "undo/SlotRow.h"
#include "undo/SlotsPanel.h"

namespace {

using undotest::differs;

struct SlotsPanelTest : ::testing::Test {
  sbtest::TempDir dir;
  undotest::UndoSandbox s;
  SlotsPanel& panel = *s.scene->onMainCamera<SlotsPanel>();
  sb::Object& crate = s.place("sandboxCrate", {-3, -4});
  SlotsPanelTest() {
    panel.folder = dir.file("saves");
    s.run(90);
  }
  save::SlotStore store() const { return save::SlotStore(panel.folder); }
  // The rows as the slot listing (made off the game thread) shows them.
  sb::Object& rowPart(int slot, const char* part) {
    panel.waitForListing();
    sb::Object* row = s.scene->find("Slot" + std::to_string(slot));
    EXPECT_NE(row, nullptr);
    sb::Object* p = row ? row->findChild(part) : nullptr;
    EXPECT_NE(p, nullptr) << part;
    return *p;
  }
  void tapControl(sb::Object& o) {
    s.run(1);  // laid out
    const sb::UiNode* n = s.scene->system<sb::UiSystem>().node(o);
    ASSERT_NE(n, nullptr) << o.name();
    s.tap(n->screen.center());
  }
  std::string message() const { return panel.message->text; }
  bool messageShown() const { return panel.messageBox->activeInHierarchy(); }
};

TEST_F(SlotsPanelTest, SavesAndLoadsASlotAndTheLoadCanBeUndone) {
  s.keys({sb::Key::Ctrl, sb::Key::O});
  ASSERT_TRUE(panel.isOpen());
  EXPECT_FALSE(rowPart(2, "Load").activeSelf()) << "an empty slot has nothing to load";
  const nlohmann::json saved = s.capture();
  tapControl(rowPart(2, "Save"));
  EXPECT_TRUE(store().exists("slot2"));
  EXPECT_TRUE(rowPart(2, "Load").activeSelf());
  EXPECT_NE(rowPart(2, "Caption").get<sb::Label>()->text.find("20"), std::string::npos) << "its date";
  EXPECT_TRUE(messageShown());
  EXPECT_EQ(message(), "Saved to Slot 2");

  s.keys({sb::Key::Escape});
  EXPECT_FALSE(panel.isOpen());
  // Clearing the scene after the save gives the load something to bring back, and gives the undo a
  // state that differs from the saved one.
  s.scene->find("DeleteAll")->get<cameraButton>()->onDeleteAllClick();
  s.run(2);
  const nlohmann::json cleared = s.capture();
  panel.open();
  tapControl(rowPart(2, "Load"));
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(differs(s.capture(), saved, 0.02), "") << "loaded";
  EXPECT_EQ(message(), "Loaded Slot 2");
  // The whole load is one step: a single undo goes back to the cleared scene.
  ASSERT_TRUE(s.history.undo());
  EXPECT_EQ(differs(s.capture(), cleared, 0.02), "") << "the load taken back";

  // Ctrl+S writes the chosen slot, the one loaded last, without opening the panel.
  std::filesystem::remove(store().pathOf("slot2"));
  s.keys({sb::Key::Ctrl, sb::Key::S});
  EXPECT_FALSE(panel.isOpen());
  // The file was removed just before, so finding it again proves that the keys wrote it.
  EXPECT_TRUE(store().exists("slot2"));
  EXPECT_FALSE(store().exists("slot1"));
}

TEST_F(SlotsPanelTest, WhileOpenTapsDoNotReachTheWorld) {
  panel.open();
  s.run(1);
  const sb::Vec2 resting = crate.transform().position().xy();
  const sb::Vec2 at = s.screenOf(crate);
  s.drag(at, at + sb::Vec2{-200, -200});
  EXPECT_LT(sb::distance(crate.transform().position().xy(), resting), 0.05f) << "not carried";
  EXPECT_FALSE(s.history.stack().canUndo()) << "no edit";
  // F acts on what is under the pointer, which the drag left elsewhere, so it is put back on the
  // crate first.
  s.input().pointerMove(at);
  s.keys({sb::Key::F});
  EXPECT_FALSE(sandbox::isFrozen(crate)) << "F does not reach through the panel";
  s.input().mouseButton(sb::MouseButton::Right, true);
  s.run(1);
  s.input().mouseButton(sb::MouseButton::Right, false);
  s.run(1);
  EXPECT_FALSE(s.scene->onMainCamera<ItemMenu>()->isOpen()) << "nor a right click";
  EXPECT_TRUE(panel.isOpen());
  tapControl(*s.scene->find("CloseSlots"));
  EXPECT_FALSE(panel.isOpen());
  // The same drag as at the start now makes an edit, so it was the panel that held it back and not
  // a missed aim.
  s.drag(at, at + sb::Vec2{-200, -200});
  EXPECT_TRUE(s.history.stack().canUndo()) << "closed, the world takes taps again";
}

TEST_F(SlotsPanelTest, LoadSaysWhatItSkippedAndADamagedSlotLoadsNothing) {
  nlohmann::json doc = s.capture();
  doc["items"].push_back(doc["items"][0]);
  // Item 0 stays a good crate and its copy, item 1, gets a template that does not exist: one entry
  // to load and one to skip.
  doc["items"][1]["template"] = "NoSuchThing";
  std::string error;
  ASSERT_TRUE(store().write("slot3", doc, {}, error)) << error;
  ASSERT_TRUE(panel.loadFrom("slot3"));
  EXPECT_NE(message().find("skipped"), std::string::npos) << message();
  EXPECT_NE(message().find("NoSuchThing"), std::string::npos) << message();
  // One and not two: the loaded crate takes the place of the one the fixture put there, and the
  // unknown item adds nothing.
  EXPECT_EQ(s.controller().globalList.size(), 1u) << "the rest loaded";
  s.run(300);
  EXPECT_FALSE(messageShown()) << "the message goes after a few seconds";

  // Cut off inside a key, so the text is not valid JSON. It is written past the store, into the
  // folder that saving slot3 has already made.
  sbtest::writeFile(store().pathOf("slot4"), "{\"format\": \"stickbox-scene\", \"vers");
  const nlohmann::json now = s.capture();
  panel.open();
  EXPECT_FALSE(rowPart(4, "Load").activeSelf());
  EXPECT_NE(rowPart(4, "Caption").get<sb::Label>()->text.find("damaged"), std::string::npos);
  EXPECT_FALSE(panel.loadFrom("slot4"));
  // rfind with position 0 matches only at the start, so the message has to begin with these words.
  EXPECT_EQ(message().rfind("Not loaded", 0), 0u) << message();
  EXPECT_EQ(differs(s.capture(), now, 0.02), "") << "the scene is left as it was";
}

// A slot whose file holds no time (or 0, or one before 1970) is a whole save all the same: it
// is listed as saved and loads. A damaged slot says in a word what is wrong, and the log says it
// in full with the file's name.
TEST_F(SlotsPanelTest, ASlotWithoutATimeLoadsAndADamagedOneSaysWhy) {
  nlohmann::json doc = s.capture();
  std::filesystem::create_directories(panel.folder);
  struct Case {
    int slot;
    nlohmann::json savedAt;  // null: the slot part has none
  };
  const Case cases[] = {{1, nullptr}, {2, 0}, {3, -3600}};
  for (const Case& c : cases) {
    nlohmann::json file = doc;
    file["slot"] = nlohmann::json::object();
    if (!c.savedAt.is_null()) file["slot"]["savedAt"] = c.savedAt;
    sbtest::writeFile(store().pathOf("slot" + std::to_string(c.slot)), file.dump());
  }
  const std::string full = save::SlotStore::slotText(doc, {}, save::SlotStore::now());
  sbtest::writeFile(store().pathOf("slot4"), full.substr(0, full.size() - 20));

  sbtest::LogCapture log;
  panel.open();
  for (const Case& c : cases) {
    EXPECT_TRUE(rowPart(c.slot, "Load").activeSelf()) << c.slot;
    EXPECT_NE(rowPart(c.slot, "Caption").get<sb::Label>()->text.find("saved, no time"), std::string::npos)
        << rowPart(c.slot, "Caption").get<sb::Label>()->text;
  }
  EXPECT_FALSE(rowPart(4, "Load").activeSelf());
  EXPECT_EQ(rowPart(4, "Caption").get<sb::Label>()->text, "Slot 4  damaged: cut short");
  EXPECT_TRUE(log.has({store().pathOf("slot4"), "cut short"})) << "the log names the file and what is wrong";
  panel.close();
  panel.open();
  rowPart(4, "Load");
  EXPECT_EQ(log.count({store().pathOf("slot4")}), 1) << "said once, not at every opening";

  s.scene->find("DeleteAll")->get<cameraButton>()->onDeleteAllClick();
  s.run(2);
  ASSERT_TRUE(panel.loadFrom("slot2"));
  EXPECT_EQ(differs(s.capture(), doc, 0.02), "") << "a save without a time loads whole";
}

}  // namespace
