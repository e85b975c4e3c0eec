// What the build commands and the saved connectors and wires do with bad input: a wrong line
// is refused with a reason and leaves the scene and its history alone; a damaged entry of a
// save is skipped with its index and reason while the rest loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build/BuildScript.h"
#include "build/Connector.h"
#include "build/Switch.h"
#include "save/SceneRestore.h"
#include "undo/UndoFixture.h"

namespace {

using nlohmann::json;

struct Parts : undotest::UndoSandbox {
  Parts() {
    place("sandboxCrate", {-4, -4}).setName("Crate");
    place("sandboxBall", {-2.4f, -4}).setName("Ball");
    place("switch1", {-1, -4}).setName("Switch");
    run(60);
  }
  bool line(const std::vector<std::string>& words, std::string& error) {
    return build::runBuildCommand(*scene, words[0], {words.begin() + 1, words.end()}, error);
  }
};

TEST(BuildErrorsTest, BadCommandsAreRefusedWithTheirReasonAndChangeNothing) {
  struct Bad {
    std::vector<std::string> words;
    const char* says;
  };
  const Bad cases[] = {
      {{"connect", "rivet", "Crate", "Ball"}, "is not pin, weld"},
      {{"connect", "weld", "Crate"}, "joins two items"},
      {{"connect", "hinge", "Crate", "Nothing"}, "no active object \"Nothing\""},
      {{"connect", "weld", "Crate", "Crate"}, "cannot be joined"},
      {{"connect", "spring", "Crate", "Ball", "hertz=-2"}, "\"hertz=-2\" is not a good value"},
      {{"connect", "motor", "Crate", "Ball", "speed=fast"}, "\"speed=fast\" is not a good value"},
      {{"connect", "pin", "Crate", "at=1"}, "\"at=1\" is not a good value"},
      {{"connect", "pin", "Crate", "colour=red"}, "unknown setting"},
      {{"wire", "Crate", "Ball"}, "is no switch"},
      {{"wire", "Switch", "Ball"}, "has nothing to switch"},
      {{"switch", "Switch", "sideways"}, "expected NAME on|off|toggle"},
      {{"switch", "Crate", "on"}, "is no switch"},
      {{"disconnect"}, "expected NAME"},
  };
  Parts p;
  const std::size_t steps = p.history.stack().undoSteps();
  for (const Bad& b : cases) {
    std::string error;
    EXPECT_FALSE(p.line(b.words, error)) << b.words[0] << " " << b.words[1];
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
  p.run(1);
  EXPECT_TRUE(build::connectorsOf(*p.scene).empty());
  EXPECT_TRUE(build::wiresOf(*p.scene).empty());
  EXPECT_EQ(p.history.stack().undoSteps(), steps) << "a refused line is no edit";
}

TEST(BuildErrorsTest, DamagedSavedConnectorsAndWiresAreSkippedAndTheRestLoads) {
  Parts p;
  std::string error;
  ASSERT_TRUE(p.line({"connect", "motor", "Crate", "Ball"}, error)) << error;
  ASSERT_TRUE(p.line({"wire", "Switch", "Crate"}, error)) << error;
  p.run(1);
  json save = p.capture();
  ASSERT_EQ(save["connectors"].size(), 1u);
  ASSERT_EQ(save["wires"].size(), 1u);
  const json good = save["connectors"][0];
  auto with = [&](const char* key, json value) {
    json e = good;
    if (value.is_null()) e.erase(key);
    else e[key] = std::move(value);
    return e;
  };
  save["connectors"] = json::array({with("kind", "rivet"), with("from", nullptr), with("to", {{"item", 99}, {"path", ""}}),
                                    with("anchor", json::array({1, "x"})), with("break", -5),
                                    with("motor", {{"speed", 1e7}, {"torque", 1}}), good});
  save["wires"].push_back({{"from", good["to"]}, {"to", good["from"]}});
  const save::RestoreReport report = save::restoreScene(*p.scene, save);
  EXPECT_TRUE(report.loaded);
  const std::vector<std::string> expected = {"connectors[0]: 'kind'", "connectors[1]: it has no 'from'",
                                             "connectors[2]: item 99 does not exist", "connectors[3]: 'anchor'",
                                             "connectors[4]: 'break'", "connectors[5]: 'motor'", "wires[1]: "};
  ASSERT_EQ(report.problems.size(), expected.size()) << report.summary();
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(report.problems[i].rfind(expected[i], 0), 0u) << report.problems[i];
  p.run(1);
  ASSERT_EQ(build::connectorsOf(*p.scene).size(), 1u) << "the good one loads";
  EXPECT_EQ(build::connectorsOf(*p.scene)[0]->kind, build::Kind::Motor);
  EXPECT_EQ(build::wiresOf(*p.scene).size(), 1u);

  save["connectors"] = "pin";
  save["wires"] = 3;
  const save::RestoreReport lists = save::restoreScene(*p.scene, save);
  EXPECT_EQ(lists.problems.size(), 2u) << lists.summary();
  p.run(1);
  EXPECT_TRUE(build::connectorsOf(*p.scene).empty());
  EXPECT_TRUE(build::wiresOf(*p.scene).empty());
}

}  // namespace
