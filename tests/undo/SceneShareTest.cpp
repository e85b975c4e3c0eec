// Sharing a scene on the shipped sandbox: the saves panel's export writes a scene file with its
// picture under a fresh name in the exports folder and names it; a file dropped on the window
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
    for (const auto& e : fs::directory_iterator(share.folder, ec)) out.push_back(e.path());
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
  const nlohmann::json saved = s.capture();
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
  EXPECT_GT(data.thumbnail.width, 0) << "with its picture";
  EXPECT_GT(data.savedAt, 0);
  tapControl("ExportScene");
  EXPECT_EQ(exported().size(), 2u) << "a second export never overwrites the first";
  tapControl("CloseSlots");

  deleteAll();
  const nlohmann::json cleared = s.capture();
  drop(file.string());
  EXPECT_EQ(differs(s.capture(), saved, 0.02), "") << "opened";
  EXPECT_EQ(message(), "Opened " + file.filename().string());
  ASSERT_TRUE(s.history.undo());
  EXPECT_EQ(differs(s.capture(), cleared, 0.02), "") << "the open taken back";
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
      {"too large", dir.write("bad/huge.stickbox", text + std::string(save::kMaxSaveBytes, ' ')), "large"},
      {"a folder", dir.file("bad/folder.stickbox"), "folder.stickbox"},
      {"a FIFO", fifo, "pipe.stickbox"},
      {"missing", dir.file("bad/none.stickbox"), "none.stickbox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const nlohmann::json before = s.capture();
    const bool couldUndo = s.history.stack().canUndo();
    drop(c.path);
    EXPECT_EQ(message().rfind("Not opened: ", 0), 0u) << message();
    EXPECT_NE(message().find(c.says), std::string::npos) << message();
    EXPECT_EQ(differs(s.capture(), before, 0.02), "");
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
