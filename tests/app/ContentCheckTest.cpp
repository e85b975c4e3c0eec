#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ContentCheck.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "game/ComponentTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/FieldIO.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

using ::testing::HasSubstr;

namespace {

// A template built with one bad physics value: the loader names file, object, component and
// field, and the value never lands (every field and the transform keep their defaults).
TEST(ContentRangesTest, PhysicsValuesOutsideTheirRangeAreRefusedAtLoad) {
  game::registerAllComponents();
  struct Case {
    const char* body;
    const char* message;
  };
  const Case cases[] = {
      {R"("transform": {"scale": [1e300, 1e300]})", "crate.json: crate: transform.scale: 1e+300 is outside -10000 to 10000"},
      {R"("transform": {"position": [250000, 0]})", "crate: transform.position: 250000 is outside -100000 to 100000"},
      {R"("transform": {"rotation": -1e9})", "crate: transform.rotation: -1e+09 is outside"},
      {R"("components": [{"type": "RigidBody", "fields": {"mass": 1e300}}])",
       "crate: RigidBody.mass: 1e+300 is too large for a number of the game"},
      {R"("components": [{"type": "RigidBody", "fields": {"mass": 0}}])", "RigidBody.mass: 0 is outside 0.0001 to 1e+06"},
      {R"("components": [{"type": "RigidBody", "fields": {"drag": -1}}])", "RigidBody.drag: -1 is outside 0 to 10000"},
      {R"("components": [{"type": "Collider", "fields": {"size": [0, 1]}}])", "Collider.size: 0 is outside 0.0001 to 100000"},
      {R"("components": [{"type": "Collider", "fields": {"radius": -1}}])", "Collider.radius: -1 is outside"},
      {R"("components": [{"type": "Collider", "fields": {"points": [[0, 0], [1, 0], [0, 1e9]]}}])",
       "Collider.points: 1e+09 is outside"},
      {R"("components": [{"type": "HingeJoint", "fields": {"motorSpeed": 1e9}}])", "HingeJoint.motorSpeed: 1e+09 is outside"},
      {R"("components": [{"type": "HingeJoint", "fields": {"maxMotorTorque": -3}}])", "HingeJoint.maxMotorTorque: -3"},
      {R"("components": [{"type": "HingeJoint", "fields": {"lowerAngle": -1e9}}])", "HingeJoint.lowerAngle: -1e+09"},
      {R"("components": [{"type": "HingeJoint", "fields": {"breakForce": -5}}])", "HingeJoint.breakForce: -5 is outside"},
      {R"("components": [{"type": "HingeJoint", "fields": {"anchor": [1e30, 0]}}])", "HingeJoint.anchor: 1e+30 is outside"},
      {R"("components": [{"type": "DistanceJoint", "fields": {"connectedAnchor": [0, 1e39]}}])",
       "DistanceJoint.connectedAnchor: 1e+39 is too large"},
      {R"("components": [{"type": "DistanceJoint", "fields": {"distance": 1e6}}])", "DistanceJoint.distance: 1e+06"},
      {R"("components": [{"type": "skakaonica", "fields": {"force": 1e20}}])", "skakaonica.force: 1e+20 is outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    sbtest::LogCapture log;
    sb::Scene scene;
    sb::ContentLoader loader(scene);
    loader.addTemplate("crate.json", std::string(R"({"name": "crate", )") + c.body + "}");
    EXPECT_FALSE(loader.finish());
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_THAT(loader.errors()[0], HasSubstr(c.message));
    const sb::Object* crate = loader.findTemplate("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().localScale(), (sb::Vec2{1, 1}));
    EXPECT_EQ(crate->transform().localPosition().x, 0);
    EXPECT_EQ(crate->transform().localRotation(), 0);
    sb::Object& fresh = scene.createObject("fresh");
    fresh.setActive(false);
    for (const auto& component : crate->components())
      EXPECT_EQ(sb::reflect::dump(*component), sb::reflect::dump(fresh.add(component->type())))
          << component->type().name;
  }
}

// The shipped ranges hold every value the shipped content uses (the whole check is run on it
// by HeadlessRunTest.ShippedContentChecksClean); values at the edges of a range still load.
TEST(ContentRangesTest, ValuesAtTheEdgesOfTheirRangesLoad) {
  game::registerAllComponents();
  sb::Scene scene;
  sb::ContentLoader loader(scene);
  loader.addTemplate("edge.json", R"({"name": "edge", "transform": {"position": [-100000, 100000], "scale": [-10000, 0]},
      "components": [{"type": "RigidBody", "fields": {"mass": 1000000, "drag": 0}},
                     {"type": "HingeJoint", "fields": {"breakForce": 0, "motorSpeed": -1000000}}]})");
  EXPECT_TRUE(loader.finish());
}

// A small content folder that builds clean, for the bad cases below to break one part of.
void writeCleanContent(const sbtest::TempDir& dir) {
  // The cases below rely on these paths: writing to one again replaces the good file, while a new
  // name adds a bad file beside the good ones.
  dir.write("templates/demo/crate.json", R"({"name": "crate", "components": [
      {"type": "RigidBody", "fields": {"mass": 2}}, {"type": "Collider", "fields": {"size": [1, 1]}}]})");
  dir.write("scenes/a.json", R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
  dir.write("scenes/scenes.json", R"({"scenes": ["a.json"]})");
  dir.write("layers.json", R"(["Background", "Default", "ui"])");
  dir.write("sprites/box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
  dir.write("sounds/click.json", R"({"duration": 0.1, "layers": [{"type": "tone", "wave": "sine", "freq": 440, "length": 0.1}]})");
}

// Runs the whole game in this process for three frames and returns its exit code. The player data
// goes under dir, which callers keep apart from the content folder so that the run adds nothing to
// the content being tested.
int headlessRun(const std::string& content, const sbtest::TempDir& dir) {
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 3;
  o.contentDir = content;
  o.dataDir = dir.file("data");
  return app::App(std::chrono::steady_clock::now()).run(o);
}

TEST(ContentCheckTest, CleanFolderPassesTheCheckAndItsHeadlessRun) {
  game::registerAllComponents();
  sbtest::TempDir dir;
  writeCleanContent(dir);
  std::ostringstream out;
  sbtest::LogCapture log;
  EXPECT_EQ(app::ContentCheck::run(dir.path(), out), 0) << out.str();
  sbtest::TempDir data;
  EXPECT_EQ(headlessRun(dir.path(), data), 0);
}

// Each folder breaks one thing the game needs. The check fails on it naming what was wrong,
// and a headless run of the same folder, which meets it at load, exits with the content error
// code; what only shows once a template is spawned the check finds by spawning every one.
TEST(ContentCheckTest, EachBrokenPartFailsTheCheckAndTheHeadlessRun) {
  game::registerAllComponents();
  struct Case {
    const char* what;
    std::function<void(const sbtest::TempDir&)> breakIt;
    const char* message;
    bool atLoad;
  };
  const Case cases[] = {
      {"a sprite that is no sized SVG", [](const sbtest::TempDir& d) { d.write("sprites/box.svg", "<svg>"); },
       "box.svg\" has no <svg> element with a viewBox or width", true},
      {"a sprite larger than the limit",
       [](const sbtest::TempDir& d) {
         d.write("sprites/big.svg", R"(<svg viewBox="0 0 1 1"><!--)" + std::string(300'000, 'x') + "--></svg>");
       },
       "big.svg\" is 300036 bytes, more than 262144", true},
      {"layers that are not a list", [](const sbtest::TempDir& d) { d.write("layers.json", R"({"a": 1})"); },
       "must be a JSON array of layer names", true},
      {"a layer listed twice", [](const sbtest::TempDir& d) { d.write("layers.json", R"(["Default", "Default"])"); },
       "draw layer \"Default\" is listed twice", true},
      {"a broken sound recipe", [](const sbtest::TempDir& d) { d.write("sounds/click.json", R"({"duration": )"); },
       "click.json", true},
      {"a collider of no size",
       [](const sbtest::TempDir& d) {
         d.write("templates/demo/flat.json",
                 R"({"name": "flat", "components": [{"type": "Collider", "fields": {"size": [2, 0]}}]})");
       },
       "flat.json: flat: Collider.size: 0 is outside", true},
      {"a template scaled past the limit",
       [](const sbtest::TempDir& d) {
         d.write("templates/demo/huge.json", R"({"name": "huge", "transform": {"scale": [1e300, 1e300]},
             "components": [{"type": "RigidBody"}, {"type": "Collider"}]})");
       },
       "huge.json: huge: transform.scale: 1e+300 is outside", true},
      {"a button in a template naming no handler",
       [](const sbtest::TempDir& d) {
         d.write("templates/demo/panel.json", R"({"name": "panel", "components": [{"type": "Button",
             "fields": {"handler": "OnClickNothing"}}]})");
       },
       "no handler named 'OnClickNothing'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sbtest::TempDir dir;
    writeCleanContent(dir);
    c.breakIt(dir);
    std::ostringstream out;
    {
      sbtest::LogCapture log;
      EXPECT_EQ(app::ContentCheck::run(dir.path(), out), 1) << out.str();
    }
    // The check's own log goes to stderr, each line once.
    ::testing::internal::CaptureStderr();
    app::ContentCheck::run(dir.path(), out);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(c.message));
    if (!c.atLoad) continue;
    sbtest::LogCapture log;
    sbtest::TempDir data;
    EXPECT_EQ(headlessRun(dir.path(), data), app::App::kContentErrorExit);
  }
}

}  // namespace
