// The sandbox saves itself every 30 s of real time, only when something changed since the last
// autosave, and when it is left; the game thread hands the write to the writer's thread.
#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "platform/services/SettingsStore.h"
#include "save/Autosave.h"
#include "save/SaveFixture.h"
#include "save/SaveWriter.h"
#include "save/SlotStore.h"

namespace {

struct AutosaveTest : ::testing::Test {
  sbtest::TempDir dir;
  AutosaveTest() { sb::useSettingsFile(dir.file("data/settings.json")); }
  ~AutosaveTest() override { sb::useSettingsFile(""); }
  // Real seconds go by in frames of a third of a second (the longest frame the game runs).
  static void runSeconds(savetest::Sandbox& s, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 3) s.scene->frame(1.0f / 3);
  }
  static std::uint64_t written(const savetest::Sandbox& s) {
    save::SaveWriter& writer = *save::writerOf(*s.scene);
    writer.flush();
    return writer.written();
  }
  static std::size_t savedItems() {
    save::SlotData data;
    std::string error;
    EXPECT_TRUE(save::gameSlots().read(save::SlotStore::kAutosave, data, error)) << error;
    return data.scene.value("items", nlohmann::json::array()).size();
  }
};

TEST_F(AutosaveTest, SavesEveryThirtySecondsOnlyWhatChanged) {
  savetest::Sandbox s;
  const std::uint64_t before = written(s);
  runSeconds(s, 31);
  EXPECT_EQ(written(s), before) << "an untouched sandbox is not saved";
  EXPECT_FALSE(save::canContinue(*s.scene));

  s.place("sandboxCrate", {0, 1});
  runSeconds(s, 20);
  EXPECT_EQ(written(s), before) << "not before 30 s";
  runSeconds(s, 11);
  EXPECT_EQ(written(s), before + 1);
  EXPECT_EQ(savedItems(), 1u);
  EXPECT_TRUE(save::canContinue(*s.scene));

  runSeconds(s, 31);
  EXPECT_EQ(written(s), before + 1) << "a crate at rest is the scene already saved";

  // Leaving the sandbox saves at once what changed.
  s.place("sandboxBall", {2, 1});
  EXPECT_TRUE(save::autosaveNow(*s.scene));
  EXPECT_EQ(written(s), before + 2);
  EXPECT_EQ(savedItems(), 2u);
}

TEST_F(AutosaveTest, ContinuingLoadsTheAutosaveAsTheSandboxStarts) {
  {
    savetest::Sandbox s;
    s.place("sandboxWeight", {-2, 1});
    s.place("Stick", {2, 1});
    s.run(30);
    ASSERT_TRUE(save::autosaveNow(*s.scene));
    written(s);
  }
  save::requestContinue();
  savetest::Sandbox again;
  ASSERT_EQ(again.controller().globalList.size(), 2u);
  EXPECT_EQ(again.controller().globalList[1]->name(), "Stick(Clone)");
  EXPECT_FALSE(save::takeContinueRequest()) << "a continue is used once";
}

}  // namespace
