// Items that spin for minutes turn on past any bound a save could put on an angle: saves, loads,
// the continue and undo bring every one of them back, turned into one turn, with each of their
// hinges bent as it was.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/TempDir.h"
#include "machines/Ventilator.h"
#include "platform/physics/HingeJoint.h"
#include "platform/services/SettingsStore.h"
#include "ragdoll/stick.h"
#include "save/Autosave.h"
#include "save/SaveFixture.h"
#include "save/SaveWriter.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "save/SlotStore.h"
#include "undo/UndoHistory.h"

namespace {

using nlohmann::json;
using savetest::Sandbox;

struct SpinningItems : ::testing::Test {
  sbtest::TempDir dir;
  SpinningItems() { sb::useSettingsFile(dir.file("data/settings.json")); }
  ~SpinningItems() override { sb::useSettingsFile(""); }

  static std::vector<std::string> itemNames(const Sandbox& s) {
    std::vector<std::string> out;
    for (const auto& ref : s.controller().globalList)
      if (ref && !ref->destroyPending()) out.push_back(ref->name());
    return out;
  }
  static std::vector<sb::Object*> parts(const sb::Object& item) {
    std::vector<sb::Object*> out;
    for (int i = 0; i < item.childCount(); ++i) out.push_back(item.child(i));
    return out;
  }
};

TEST_F(SpinningItems, AFanRunForAMinuteSavesLoadsContinuesAndUndoes) {
  Sandbox s;
  sb::Object& fan = s.place("ventilator1", {0, -3});
  s.place("sandboxCrate", {-6, -4});
  s.place("Stick", {6, -3});
  s.run(60 * 60);
  const sb::Object& blades = *fan.findChild("blades");
  ASSERT_GT(std::fabs(blades.transform().localRotation()), 1e5f) << "the blades turned on and on";
  const std::vector<std::string> present = itemNames(s);
  ASSERT_EQ(present.size(), 3u);

  const json saved = save::captureScene(*s.scene);
  for (const json& item : saved["items"])
    for (const json& object : item["objects"])
      if (object.contains("pose")) {
        const double turn = object["pose"][3].get<double>();
        EXPECT_LE(std::fabs(turn), 180.0) << item["template"] << " " << object["path"];
      }

  // A slot written and loaded into a fresh sandbox.
  const save::SlotStore slots = save::gameSlots();
  std::string error;
  ASSERT_TRUE(slots.write("slot1", saved, {}, error)) << error;
  save::SlotData data;
  ASSERT_TRUE(slots.read("slot1", data, error)) << error;
  Sandbox loaded;
  const save::RestoreReport report = save::restoreScene(*loaded.scene, data.scene);
  EXPECT_TRUE(report.complete()) << report.summary();
  EXPECT_EQ(itemNames(loaded), present);

  // The autosave, continued as the next sandbox starts, and played on.
  ASSERT_TRUE(save::autosaveNow(*s.scene));
  save::writerOf(*s.scene)->flush();
  save::requestContinue();
  Sandbox continued;
  EXPECT_EQ(itemNames(continued), present);
  const sb::Object* spun = continued.controller().globalList[0].get();
  ASSERT_NE(spun, nullptr);
  const sb::Transform& turning = spun->findChild("blades")->transform();
  const float from = turning.localRotation();
  EXPECT_LE(std::fabs(from), 180.0f) << "loaded in one turn";
  continued.run(60);
  EXPECT_NEAR(turning.localRotation() - from, -Ventilator::kSpinSpeed, 100.0f) << "the blades spin on";

  // An edit over the spun scene, undone.
  UndoHistory& history = *s.scene->onMainCamera<UndoHistory>();
  history.editBegins();
  s.place("sandboxBall", {-3, 2});
  history.editDone();
  s.run(2);
  ASSERT_TRUE(history.undo());
  s.run(1);
  EXPECT_EQ(itemNames(s), present);
}

// Every part of a ragdoll turned the same 300 times and a bit more: the parts are saved one by
// one in one turn, so a part saved just past half a turn and its neighbour just short of it
// differ by a whole turn. Each limited hinge must still come back bent as it was, not a turn
// away from its limits (which would wrench the ragdoll apart).
TEST_F(SpinningItems, ARagdollTurnedHundredsOfTimesComesBackWithItsHingesAsTheyWere) {
  Sandbox a;
  sb::Object& ragdoll = a.place("Stick", {0, 1});
  // Dead, so that it lies bent.
  ragdoll.get<stick>()->health = 0;
  ragdoll.get<stick>()->stayOff();
  a.run(90);
  // Turned so that the middle between the torso and its most bent part lies at half a turn.
  const sb::Object& torso = *ragdoll.findPath("torso");
  float bend = 0;
  for (const sb::Object* part : parts(ragdoll))
    if (const auto* body = part->get<sb::RigidBody>()) {
      const float d = std::remainder(body->rotation() - torso.transform().rotation(), 360.0f);
      if (std::fabs(d) > std::fabs(bend)) bend = d;
    }
  ASSERT_GT(std::fabs(bend), 5.0f);
  const float middle = torso.transform().rotation() + bend / 2;
  const sb::Vec2 centre = torso.transform().position().xy();
  for (sb::Object* part : parts(ragdoll))
    if (part->get<sb::RigidBody>()) part->transform().rotateAround(centre, 300 * 360.0f + 180 - middle);
  const json saved = save::captureScene(*a.scene);

  Sandbox b;
  const save::RestoreReport report = save::restoreScene(*b.scene, saved);
  ASSERT_TRUE(report.complete()) << report.summary();
  ASSERT_EQ(b.controller().globalList.size(), 1u);
  const sb::Object& back = *b.controller().globalList[0];
  int hinges = 0;
  for (const sb::Object* part : parts(ragdoll)) {
    const auto* was = part->get<sb::HingeJoint>();
    if (!was) continue;
    const auto* now = back.findChild(part->name())->get<sb::HingeJoint>();
    ASSERT_NE(now, nullptr) << part->name();
    EXPECT_NEAR(now->jointAngle(), was->jointAngle(), 0.5) << part->name();
    ++hinges;
  }
  EXPECT_GE(hinges, 9);
  a.run(20);
  b.run(20);
  for (const sb::Object* part : parts(ragdoll)) {
    const auto* body = part->get<sb::RigidBody>();
    if (!body) continue;
    const auto* other = back.findChild(part->name())->get<sb::RigidBody>();
    EXPECT_LT(sb::distance(body->position(), other->position()), 0.1f) << part->name();
  }
}

}  // namespace
