// A damaged save loads what it can, or nothing, says what was wrong, and never crashes; nothing
// it holds reaches physics unchecked.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/physics/RigidBody.h"
#include "save/SaveFixture.h"
#include "save/SaveFormat.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "sandbox/RopeTool.h"

namespace {

using nlohmann::json;
using savetest::Sandbox;

// One way to spoil a good save, with what the load must then report. The good save holds the crate
// as item 0, the ragdoll as item 1 and one rope.
struct Case {
  const char* name;
  std::function<std::string(json&)> damage;  // the text to load, made from a good save
  bool loaded;                               // false: refused whole, the scene kept
  int items;                                 // rebuilt of the crate, the ragdoll
  const char* message;                       // part of the problem reported
};

// Keeps the test names short where the case is printed.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string text(json& doc) { return doc.dump(); }

// The cases fall into three groups. Damage to the text, the header or the item list as a whole
// refuses the save, with 0 items. Damage inside one item costs that item alone, so 1 of the 2
// comes back. A bad rope, camera or background costs no item, so both do.
const Case kCases[] = {
    {"truncated", [](json& d) { const std::string t = d.dump(); return t.substr(0, t.size() * 2 / 3); }, false, 0,
     "syntax error"},
    {"not json at all", [](json&) { return std::string("\x01\x02garbage"); }, false, 0, "syntax error"},
    {"wrong version", [](json& d) { d["version"] = 7; return text(d); }, false, 0, "version 7"},
    {"version as text", [](json& d) { d["version"] = "1"; return text(d); }, false, 0, "no version"},
    {"another file", [](json& d) { d.erase("format"); return text(d); }, false, 0, "not a scene save"},
    {"items not a list", [](json& d) { d["items"] = 3; return text(d); }, false, 0, "'items'"},
    {"unknown template", [](json& d) { d["items"][0]["template"] = "sandboxTeapot"; return text(d); }, true, 1,
     "no template 'sandboxTeapot'"},
    {"pose of the wrong type", [](json& d) { d["items"][1]["objects"][1]["pose"] = "upright"; return text(d); }, true,
     1, "objects[1]: 'pose' expected a list of 6 numbers"},
    {"field of the wrong type",
     [](json& d) {
       // This replaces the ragdoll root's whole component list with a single stick entry whose
       // health is text, so the report can only be about that field.
       d["items"][1]["objects"][0]["components"] = {{{"type", "stick"}, {"n", 0}, {"fields", {{"health", "lots"}}}}};
       return text(d);
     },
     true, 1, "field 'health': expected a whole number"},
    {"huge position", [](json& d) { d["items"][1]["objects"][2]["pose"][0] = 1e300; return text(d); }, true, 1,
     "objects[2]: 'pose' [0] is"},
    {"huge scale", [](json& d) { d["items"][1]["objects"][2]["pose"][4] = 5e4; return text(d); }, true, 1,
     "objects[2]: 'pose' has a scale beyond"},
    {"huge velocity", [](json& d) { d["items"][1]["objects"][2]["velocity"] = {0, -1e9, 0}; return text(d); }, true, 1,
     "'velocity' [1]"},
    {"huge field",
     [](json& d) {
       // Here the type is right and the size is not: 1e300 is a valid JSON number but fits no int,
       // so it has to be caught by a range check with a message of its own.
       d["items"][1]["objects"][0]["components"] = {{{"type", "stick"}, {"n", 0}, {"fields", {{"health", 1e300}}}}};
       return text(d);
     },
     true, 1, "field 'health' holds a number"},
    {"item not an object", [](json& d) { d["items"][0] = json::array({1, 2}); return text(d); }, true, 1,
     "items[0]: expected an object"},
    {"root missing", [](json& d) { d["items"][0]["objects"] = json::array(); return text(d); }, true, 1,
     "must be the root"},
    {"rope to nowhere", [](json& d) { d["ropes"][0]["to"]["item"] = 40; return text(d); }, true, 2,
     "ropes[0]: item 40 does not exist"},
    {"camera far away", [](json& d) { d["camera"]["position"] = {1e30, 0}; return text(d); }, true, 2,
     "camera 'position'"},
    {"background out of range", [](json& d) { d["background"] = 9; return text(d); }, true, 2, "'background' is"},
};

// Holds no state: the test body builds its own sandbox, so no case sees a scene left by another.
class DamagedSave : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedSave, LoadsWhatItCanAndNamesWhatWasWrong) {
  Sandbox target;
  // The order matters. The crate is placed first and so becomes items[0], the ragdoll items[1],
  // and the cases above address them by these indexes.
  sb::Object& crate = target.place("sandboxCrate", {-3, 1});
  sb::Object& ragdoll = target.place("Stick", {1, 1});
  target.run(20);
  sandbox::tieRope(target.controller(), *ragdoll.findPath("torso"), crate);
  json doc = save::captureScene(*target.scene);

  const Case& c = GetParam();
  // The damaged text is loaded into the very scene it was captured from, so a refusal can be told
  // from a rebuild by looking at the objects already there.
  const save::RestoreReport report = save::restoreSceneText(*target.scene, c.damage(doc), "test save");
  // One physics step runs with whatever was loaded, so a bad value that slipped through has a
  // chance to show in the positions checked at the end.
  target.run(1);
  EXPECT_EQ(report.loaded, c.loaded);
  EXPECT_EQ(report.items, c.items);
  EXPECT_NE(report.summary().find(c.message), std::string::npos) << report.summary();
  const auto& items = target.controller().globalList;
  if (!c.loaded) {
    ASSERT_EQ(items.size(), 2u);
    // Comparing addresses proves that this is the old crate itself and not an equal copy; the size
    // is asserted first so that index 0 exists.
    EXPECT_EQ(items[0].get(), &crate) << "a refused save leaves the scene as it was";
    EXPECT_EQ(target.controller().ropeList.size(), 1u);
  } else {
    EXPECT_EQ(items.size(), static_cast<std::size_t>(c.items));
  }
  // Both outcomes are checked. A position that became NaN fails as well, since NaN is not less
  // than 100.
  for (const auto& item : items)
    for (const sb::RigidBody* body : item->getInChildren<sb::RigidBody>())
      EXPECT_LT(body->position().length(), 100.0f) << item->name();
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           // GoogleTest accepts only letters, digits and underscores here, so "not
                           // json at all" becomes "not_json_at_all". Names must still differ after
                           // the replacement: "huge field" and "huge-field" would clash.
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace

namespace {

// A save of more bodies than the game can move loads in order what fits and says what it left.
TEST(LargeSave, LoadsTheItemsThatFitUnderTheBoundOnBodies) {
  Sandbox s;
  s.place("Stick", {0, 1});
  s.run(2);
  json doc = save::captureScene(*s.scene);
  const std::size_t perRagdoll = s.controller().globalList[0]->getInChildren<sb::RigidBody>().size();
  const std::size_t fit = save::kMaxBodies / perRagdoll;
  const json ragdoll = doc["items"][0];
  while (doc["items"].size() < fit + 20) doc["items"].push_back(ragdoll);

  const save::RestoreReport report = save::restoreScene(*s.scene, doc);
  EXPECT_TRUE(report.loaded);
  EXPECT_EQ(report.items, static_cast<int>(fit));
  ASSERT_FALSE(report.problems.empty());
  EXPECT_NE(report.problems.front().find("more bodies than the " + std::to_string(save::kMaxBodies)), std::string::npos)
      << report.problems.front();
  EXPECT_NE(report.problems.front().find("20 items from items[" + std::to_string(fit) + "]"), std::string::npos)
      << report.problems.front();
  std::size_t bodies = 0;
  for (const auto& item : s.controller().globalList) bodies += item->getInChildren<sb::RigidBody>().size();
  EXPECT_LE(bodies, save::kMaxBodies);
}

}  // namespace
