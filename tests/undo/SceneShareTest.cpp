// Sharing a scene on the shipped sandbox: the saves panel's export writes a scene file with its
// picture (the runner test looks at that) under a fresh name in the exports folder and names it; a file dropped on the window
// opens as a save loads (an edit an undo takes back); a damaged, foreign or oversized file, a
// folder or a FIFO is refused with the scene left alone; items from missing packs are skipped
// and said.
#include "undo/UndoFixture.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/TempDir.h"
#include "platform/ui/Label.h"
#include "sandbox/cameraButton.h"
#include "save/SaveFormat.h"
#include "save/SceneFile.h"
#include "save/SlotStore.h"
#include "undo/SceneShare.h"
#include "undo/SlotsPanel.h"

namespace {

namespace fs = std::filesystem;
using undotest::differs;

// A scene's items where they are, without how fast they go: a body at rest a frame later has
// no velocity to save.
nlohmann::json placed(nlohmann::json doc) {
  for (auto& item : doc["items"])
    for (auto& o : item["objects"]) o.erase("velocity");
  return doc;
}

struct SceneShareTest : ::testing::Test {
  sbtest::TempDir dir;
  undotest::UndoSandbox s;
  SceneShare& share = *s.scene->onMainCamera<SceneShare>();
  SlotsPanel& panel = *s.scene->onMainCamera<SlotsPanel>();
  SceneShareTest() {
    share.folder = dir.file("exports");
    s.place("sandboxCrate", {-3, -4});
    s.place("Stick", {3, -3});
    s.run(90);
  }
  std::string message() const { return panel.message->text; }
  std::vector<fs::path> exported() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(share.folder, ec))
      if (e.path().extension() == save::kSceneFileExtension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  void tapControl(const std::string& name) {
    s.run(1);
    s.tap(s.controlCenter(name));
  }
  void drop(const std::string& path) {
    s.input().dropFile(path);
    s.run(2);
  }
  void deleteAll() {
    s.scene->find("DeleteAll")->get<cameraButton>()->onDeleteAllClick();
    s.run(2);
  }
};

TEST_F(SceneShareTest, TheExportedSceneWithItsPictureOpensWhenDroppedAndTheOpenCanBeUndone) {
  tapControl("SlotsButton");
  tapControl("ExportScene");
  ASSERT_EQ(exported().size(), 1u);
  const fs::path file = exported().front();
  EXPECT_EQ(file.extension(), save::kSceneFileExtension);
  EXPECT_EQ(file.filename().string().rfind("scene-20", 0), 0u) << file;
  EXPECT_EQ(message(), "Exported to " + file.string());
  save::SlotData data;
  std::string error;
  ASSERT_TRUE(save::readSceneFile(file.string(), data, error)) << error;
  EXPECT_GT(data.savedAt, 0);
  tapControl("ExportScene");
  EXPECT_EQ(exported().size(), 2u) << "a second export never overwrites the first";
  tapControl("CloseSlots");

  deleteAll();
  const nlohmann::json cleared = s.capture();
  drop(file.string());
  EXPECT_EQ(differs(placed(s.capture()), placed(data.scene), 0.02), "") << "opened as it was exported";
  EXPECT_EQ(message(), "Opened " + file.filename().string());
  ASSERT_TRUE(s.history.undo());
  EXPECT_EQ(differs(s.capture(), cleared, 0.02), "") << "the open taken back";
}

TEST_F(SceneShareTest, TheTypedNameNamesTheExportInsideItsFolderAndNothingElse) {
  tapControl("SlotsButton");
  const sb::Label& field = *s.scene->find("ExportName")->findChild("Text")->get<sb::Label>();
  EXPECT_EQ(field.text.rfind("Type a name", 0), 0u);
  // The system's text types the name; Enter exports.
  s.input().typeText("My car");
  s.run(1);
  EXPECT_EQ(share.typedName(), "My car");
  EXPECT_EQ(field.text, "Export as: My car_");
  s.keys({sb::Key::Return});
  s.keys({sb::Key::Return});
  ASSERT_EQ(exported().size(), 2u);
  EXPECT_EQ(exported()[0].filename(), "My car-2.stickbox") << "the second never replaces the first";
  EXPECT_EQ(exported()[1].filename(), "My car.stickbox");
  EXPECT_EQ(message(), "Exported to " + exported()[0].string());
  s.keys({sb::Key::Backspace});
  EXPECT_EQ(share.typedName(), "My ca");
  // Keys that work the game elsewhere type here (Space would pause).
  s.keys({sb::Key::Space});
  EXPECT_EQ(share.typedName(), "My ca ");
  EXPECT_FALSE(s.scene->time().paused());

  struct Case {
    const char* typed;
    const char* base;  // "" : refused
  };
  for (const Case& c : {Case{"  trap.stickbox ", "trap"}, Case{"v1.2_final-b", "v1.2_final-b"},
                        Case{"../../.bashrc", ""}, Case{"a/b", ""}, Case{"..", ""}, Case{".hidden", ""},
                        Case{"C:\\x", ""}, Case{"caf\xc3\xa9", ""}, Case{"a;rm -rf", ""}, Case{"   ", ""},
                        Case{"x\nb", ""}}) {
    SCOPED_TRACE(c.typed);
    std::string error;
    EXPECT_EQ(save::sceneFileBase(c.typed, error), c.base);
    EXPECT_EQ(error.empty(), *c.base != 0) << error;
  }
  std::string error;
  EXPECT_EQ(save::sceneFileBase(std::string(save::kMaxSceneNameBytes, 'a'), error).size(), save::kMaxSceneNameBytes);
  EXPECT_EQ(save::sceneFileBase(std::string(save::kMaxSceneNameBytes + 1, 'a'), error), "");

  // A refused name writes nothing and says why.
  share.setTypedName("../outside");
  tapControl("ExportScene");
  EXPECT_EQ(exported().size(), 2u);
  EXPECT_FALSE(fs::exists(dir.file("outside.stickbox")));
  EXPECT_EQ(message().rfind("Not exported: the name must start", 0), 0u) << message();
}

TEST_F(SceneShareTest, AFileThatIsNoWholeSceneIsRefusedAndTheSceneLeftAlone) {
  const std::string good = share.exportScene();
  ASSERT_FALSE(good.empty());
  const std::string text = sbtest::readFile(good);
  fs::create_directories(dir.file("bad/folder.stickbox"));
  const std::string fifo = dir.file("bad/pipe.stickbox");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"cut short", dir.write("bad/short.stickbox", text.substr(0, text.size() / 2)), "syntax error"},
      {"another kind of file", dir.write("bad/other.stickbox", R"({"format": "paint", "version": 1, "items": []})"),
       "format"},
      {"a later version", dir.write("bad/later.stickbox", R"({"format": "stickbox-scene", "version": 9, "items": []})"),
       "version"},
      {"too large", dir.write("bad/huge.stickbox", text + std::string(save::kMaxSaveBytes, ' ')), "more than the"},
      {"a folder", dir.file("bad/folder.stickbox"), "folder.stickbox"},
      {"a FIFO", fifo, "pipe.stickbox"},
      {"missing", dir.file("bad/none.stickbox"), "none.stickbox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The very same items are there after (an open would have made new ones).
    const std::vector<sb::Ref<sb::Object>> before = s.controller().globalList;
    const bool couldUndo = s.history.stack().canUndo();
    drop(c.path);
    EXPECT_EQ(message().rfind("Not opened: ", 0), 0u) << message();
    EXPECT_NE(message().find(c.says), std::string::npos) << message();
    ASSERT_EQ(s.controller().globalList.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_TRUE(before[i]) << "item " << i;
      EXPECT_EQ(s.controller().globalList[i].get(), before[i].get()) << "item " << i;
    }
    EXPECT_EQ(s.history.stack().canUndo(), couldUndo) << "no edit";
  }
}

TEST_F(SceneShareTest, ItemsFromPacksThisGameLacksAreSkippedWithAMessage) {
  nlohmann::json doc = s.capture();
  ASSERT_EQ(doc["items"].size(), 2u);
  doc["items"].push_back(doc["items"][0]);
  doc["items"][2]["template"] = "somepack:Rocket";
  const std::string file = dir.write("from-a-friend.stickbox", save::SlotStore::slotText(doc, {}, 1));
  deleteAll();
  drop(file);
  EXPECT_EQ(s.controller().globalList.size(), 2u) << "the rest came";
  EXPECT_EQ(message(), "Opened from-a-friend.stickbox, 1 item skipped: from packs not here");
}

}  // namespace
