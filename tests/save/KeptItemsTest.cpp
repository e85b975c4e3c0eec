// An item whose template is missing this run (its pack left out once) is carried through saves
// and undo steps untouched, so it is there again once the pack is back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/LogCapture.h"
#include "save/SaveFixture.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "undo/UndoHistory.h"

namespace {

using nlohmann::json;
using savetest::Sandbox;

// The items of a capture that name `name` as their template.
std::vector<json> itemsOf(const json& doc, const std::string& name) {
  std::vector<json> out;
  for (const json& item : doc["items"])
    if (item["template"] == name) out.push_back(item);
  return out;
}

TEST(KeptItems, AnItemWithoutItsTemplateRidesThroughSavesAndUndo) {
  Sandbox s;
  s.place("sandboxCrate", {-3, -4});
  s.place("Stick", {2, -3});
  s.run(30);
  json doc = save::captureScene(*s.scene);
  // A ragdoll from a pack that is not here this run: the ragdoll's own state under another name.
  json packItem = doc["items"][1];
  packItem["template"] = "packGlider";
  doc["items"].push_back(packItem);

  const save::RestoreReport report = save::restoreScene(*s.scene, doc);
  EXPECT_EQ(report.items, 2);
  EXPECT_NE(report.summary().find("no template 'packGlider'"), std::string::npos) << report.summary();
  s.run(2);
  EXPECT_EQ(itemsOf(save::captureScene(*s.scene), "packGlider"), std::vector<json>{packItem}) << "saved again as it was";

  // An edit and its undo, and a save loaded again into a fresh sandbox, keep it too.
  UndoHistory& history = *s.scene->onMainCamera<UndoHistory>();
  history.editBegins();
  s.place("sandboxBall", {0, 2});
  history.editDone();
  s.run(2);
  {
    sbtest::LogCapture log;
    ASSERT_TRUE(history.undo());
    EXPECT_FALSE(log.has({"incomplete"})) << "nothing of the scene was lost";
  }
  s.run(1);
  const json afterUndo = save::captureScene(*s.scene);
  EXPECT_EQ(itemsOf(afterUndo, "packGlider"), std::vector<json>{packItem});
  EXPECT_EQ(afterUndo["items"].size(), 3u);

  Sandbox again;
  save::restoreScene(*again.scene, afterUndo);
  EXPECT_EQ(itemsOf(save::captureScene(*again.scene), "packGlider"), std::vector<json>{packItem});

  // A save without it replaces it: what is kept is what the last save loaded held.
  save::restoreScene(*again.scene, save::captureScene(*Sandbox().scene));
  EXPECT_TRUE(itemsOf(save::captureScene(*again.scene), "packGlider").empty());
}

}  // namespace
