// "Keep the dead" on the shipped sandbox: off, a ragdoll cut by the saw goes two seconds later
// with its blood, as always; on, both stay until deleted, within their bounds (the oldest go
// first), and the setting is switched from the saves panel and kept with the settings.
#include "undo/UndoFixture.h"

#include "platform/services/SettingsStore.h"
#include "platform/ui/Label.h"
#include "ragdoll/stick.h"
#include "sandbox/KeptDead.h"
#include "sandbox/cameraButton.h"
#include "save/SceneRestore.h"
#include "vocab/Vocabulary.h"

namespace {

struct KeepTheDeadTest : ::testing::Test {
  undotest::UndoSandbox s;
  KeptDead& kept = *s.scene->onMainCamera<KeptDead>();
  ~KeepTheDeadTest() override { KeptDead::setEnabled(false); }

  int splashes() const {
    int n = 0;
    for (const sb::Object* r : s.scene->roots()) n += r->name() == vocab::kBloodClone ? 1 : 0;
    return n;
  }
  /// A ragdoll dropped onto the shipped saw, run until the saw has cut it.
  sb::Ref<sb::Object> sawn(float x) {
    s.place("cirkular1", {x, -4.4f});
    s.run(30);
    sb::Ref<sb::Object> ragdoll = &s.place("Stick", {x, -2.4f});
    for (int i = 0; i < 300 && ragdoll->get<stick>()->joint; ++i) s.run(1);
    EXPECT_FALSE(ragdoll->get<stick>()->joint) << "the saw cut it";
    return ragdoll;
  }
  void tapControl(const std::string& name) {
    s.run(1);
    s.tap(s.controlCenter(name));
  }
};

TEST_F(KeepTheDeadTest, ASawnRagdollAndItsBloodStayOnlyWhileTheSettingIsOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "kept" : "not kept");
    KeptDead::setEnabled(on);
    const sb::Ref<sb::Object> ragdoll = sawn(on ? 6.0f : -6.0f);
    EXPECT_GT(splashes(), 0) << "it bled";
    s.run(240);  // twice the removal time
    EXPECT_EQ(static_cast<bool>(ragdoll), on);
    EXPECT_EQ(splashes() > 0, on);
  }
  // Switched off again, what was kept goes.
  KeptDead::setEnabled(false);
  s.run(2);
  EXPECT_EQ(kept.count(KeptDead::Kind::Ragdoll), 0u);
  EXPECT_EQ(splashes(), 0);
  for (const sb::Object* r : s.scene->roots()) EXPECT_NE(r->name(), vocab::kStickClone);
}

TEST_F(KeepTheDeadTest, AKeptPileStaysThroughASaveAnUndoAndALoadAndGoesOnceTheSettingIsOff) {
  KeptDead::setEnabled(true);
  sawn(0.0f);
  s.run(240);
  const int bled = splashes();
  ASSERT_GT(bled, 0);
  std::vector<sb::Vec2> drops;
  for (const sb::Object* r : s.scene->roots())
    if (r->name() == vocab::kBloodClone) drops.push_back(r->transform().position().xy());
  const nlohmann::json saved = s.capture();

  // An undo rebuilds the scene from the history: the pile is in it.
  s.tap(s.controlCenter("SlotCrate"));
  ASSERT_TRUE(s.history.undo());
  s.run(240);
  EXPECT_EQ(kept.count(KeptDead::Kind::Ragdoll), 1u);
  EXPECT_EQ(splashes(), bled);

  s.scene->find("DeleteAll")->get<cameraButton>()->onDeleteAllClick();
  s.run(2);
  ASSERT_EQ(kept.count(KeptDead::Kind::Ragdoll), 0u);
  ASSERT_EQ(splashes(), 0) << "delete-all takes the kept blood";
  ASSERT_TRUE(save::restoreScene(*s.scene, saved).loaded);
  s.run(2);
  // Brought back lying where they were, not bursting again.
  std::size_t i = 0;
  for (const sb::Object* r : s.scene->roots())
    if (r->name() == vocab::kBloodClone && i < drops.size()) {
      EXPECT_LT(sb::distance(r->transform().position().xy(), drops[i]), 0.3f) << "splash " << i;
      ++i;
    }
  s.run(240);
  EXPECT_EQ(kept.count(KeptDead::Kind::Ragdoll), 1u) << "loaded long past its time, and kept";
  EXPECT_EQ(splashes(), bled);
  KeptDead::setEnabled(false);
  s.run(2);
  for (const sb::Object* r : s.scene->roots()) EXPECT_NE(r->name(), vocab::kStickClone);
}

TEST_F(KeepTheDeadTest, PastItsBoundTheOldestGoFirst) {
  KeptDead::setEnabled(true);
  kept.ragdollLimit = 3;
  kept.bloodLimit = 2;
  std::vector<sb::Ref<sb::Object>> ragdolls;
  for (int i = 0; i < 5; ++i) {
    ragdolls.emplace_back(&s.place("Stick", {-8.0f + 4.0f * static_cast<float>(i), -3}));
    s.run(1);
    ragdolls.back()->get<stick>()->deleteJoints();
    ragdolls.back()->get<stick>()->createKrv(ragdolls.back()->transform().position().xy());
    s.run(60);  // one second apart, so their times are up in this order
  }
  s.run(180);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<bool>(ragdolls[static_cast<std::size_t>(i)]), i >= 2) << "ragdoll " << i;
  EXPECT_EQ(kept.count(KeptDead::Kind::Ragdoll), 3u);
  EXPECT_EQ(splashes(), 2);

  // Delete-all takes the kept ragdolls and blood (they are items).
  s.scene->find("DeleteAll")->get<cameraButton>()->onDeleteAllClick();
  s.run(2);
  EXPECT_EQ(splashes(), 0);
  for (const auto& r : ragdolls) EXPECT_FALSE(r);
}

TEST_F(KeepTheDeadTest, TheSavesPanelSwitchesItAndTheSettingIsStored) {
  EXPECT_FALSE(KeptDead::enabled()) << "off by default";
  tapControl("SlotsButton");
  const sb::Label& label = *s.scene->find("KeepDead")->findChild("Text")->get<sb::Label>();
  EXPECT_EQ(label.text, "Keep the dead: off");
  tapControl("KeepDead");
  EXPECT_TRUE(KeptDead::enabled());
  EXPECT_EQ(sb::storedSettings().getInt(vocab::kSettingKeepDead, 0), 1);
  EXPECT_EQ(label.text, "Keep the dead: on");
  tapControl("KeepDead");
  EXPECT_EQ(sb::storedSettings().getInt(vocab::kSettingKeepDead, 1), 0);
  EXPECT_EQ(label.text, "Keep the dead: off");
}

}  // namespace
