// Item packs as the game meets them at start: a bad pack is reported and skipped whole, the
// good ones join the game beside its own content, and the shipped example's items are in the
// things list, spawn and fall as the game's own do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/ContentCheck.h"
#include "common/Dump.h"
#include "common/HeadlessRun.h"
#include "common/HostileSvg.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/createInstance.h"

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64"><rect width="64" height="64"/></svg>)";

// A pack's item in the game's own format, drawn with `sprite`.
std::string item(const std::string& name, const std::string& sprite, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "components": [
    {"type": "RigidBody", "fields": {"mass": 2}},
    {"type": "Collider", "fields": {"shape": "box", "size": [1, 1]}},
    {"type": "SpriteRenderer", "fields": {"sprite": ")" + sprite + R"(", "size": [1, 1]}},)" + extra + R"(
    {"type": "ThingInfo", "fields": {"title": "Box", "icon": ")" + sprite + R"(", "order": 1}}]})";
}

struct PackTest : ::testing::Test {
  sbtest::TempDir dir;
  PackTest() { game::registerAllComponents(); }

  /// Writes a pack `id` below `packs` with these files (relative to the pack) beside a good pack.json.
  void pack(const std::string& packs, const std::string& id, const std::map<std::string, std::string>& files) {
    dir.write(packs + "/" + id + "/pack.json", R"({"name": "Pack )" + id + R"(", "format": 1})");
    for (const auto& [file, text] : files) dir.write(packs + "/" + id + "/" + file, text);
  }
  sb::ContentCatalog gameCatalog() {
    sb::ContentCatalog c;
    c.open(STICKBOX_CONTENT_DIR);
    return c;
  }
};

// The faults a pack's author can make, each in a pack of its own beside a good one: every one is
// logged naming the file, the object and the field, and only the good pack is taken.
TEST_F(PackTest, BadPacksAreReportedAndSkippedWhileTheGoodOneLoads) {
  // The good pack names its item and sprite as the game's own are named: neither is replaced.
  // "@name" finds the pack's own template first, else the game's (the bow, which names its arrow).
  const auto slot = [](const std::string& name, const std::string& target) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "createInstance", "fields": {"realItem": ")" + target +
           R"("}}]})";
  };
  pack("packs", "good",
       {{"templates/sandboxCrate.json", item("sandboxCrate", "prop_crate")},
        {"sprites/prop_crate.svg", kSvg},
        {"templates/bowSlot.json", slot("bowSlot", "@luk1")},
        {"templates/crateSlot.json", slot("crateSlot", "@sandboxCrate")}});
  fs::create_directories(dir.file("elsewhere"));
  const std::string secret = dir.write("elsewhere/secret.json", item("secret", "ball"));
  struct Bad {
    const char* id;
    std::map<std::string, std::string> files;
    std::vector<std::string> fragments;
  };
  const std::vector<Bad> bad = {
      {"badjson", {{"templates/box.json", R"({"name": "box", )"}}, {"badjson/templates/box.json", "malformed JSON"}},
      {"outside", {{"templates/box.json", item("box", "ball")}}, {"outside/templates/secret.json", "leads outside the pack"}},
      {"bigsprite",
       {{"templates/box.json", item("box", "box")}, {"sprites/box.svg", R"(<svg width="9000" height="64"></svg>)"}},
       {"bigsprite/sprites/box.svg", "width", "at most 2048"}},
      {"unknown",
       {{"templates/box.json", item("box", "ball", R"({"type": "LuaScript", "fields": {"code": "print 1"}},)")}},
       {"unknown/templates/box.json", "unknown:box", "LuaScript: unknown component type"}},
      {"clash",
       {{"templates/a.json", item("same", "ball")}, {"templates/b.json", item("same", "ball")}},
       {"clash/templates/b.json", "clash:same", "template name already used"}},
      {"pathname",
       {{"templates/box.json", item("box", "../../content/sprites/ball")}},
       {"pathname/templates/box.json", "pathname:box", "SpriteRenderer.sprite", "not a plain name"}},
      {"network",
       {{"templates/box.json", item("box", "ball", R"({"type": "LoadCustomAd", "fields": {"url2": "http://x"}},)")}},
       {"network/templates/box.json", "box", "LoadCustomAd: not allowed in a pack"}},
      {"live",
       {{"templates/panel.json", R"({"name": "panel", "components": [{"type": "Button", "fields": {"handler": "OnClickNothing"}}]})"}},
       {"live:panel(Clone)", "no handler named 'OnClickNothing'"}},
      {"nosprite", {{"templates/box.json", item("box", "missing")}},
       {"nosprite/templates/box.json", "nosprite:box", "SpriteRenderer.sprite", "no sprite named \"missing\""}},
  };
  for (const Bad& b : bad) pack("packs", b.id, b.files);
  fs::create_symlink(secret, dir.file("packs/outside/templates/secret.json"));
  // The same id again from the player's folder is a clash with the installed one.
  pack("mine", "good", {{"templates/other.json", item("other", "ball")}});

  sb::ContentCatalog catalog = gameCatalog();
  sbtest::LogCapture log;
  EXPECT_EQ(app::ContentCheck::addPacks(catalog, {dir.file("packs"), dir.file("mine")}), static_cast<int>(bad.size()) + 1);
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.id);
    bool named = false;
    for (const std::string& line : log.lines())
      named = named || std::all_of(b.fragments.begin(), b.fragments.end(),
                                   [&](const std::string& f) { return line.find(f) != std::string::npos; });
    EXPECT_TRUE(named) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.has({"pack ", std::string("packs/") + b.id, "skipped"}));
  }
  EXPECT_TRUE(log.has({"mine/good", "a pack named \"good\" is already loaded"}));
  ASSERT_EQ(catalog.packs().size(), 1u);
  EXPECT_EQ(catalog.packs()[0].id, "good");

  // Built with a scene, the pack's item stands beside the game's crate, which keeps its own sprite.
  sb::Scene scene("sandbox");
  sb::addSceneSystems(scene);
  const sb::BuildReport r = sb::buildScene(scene, catalog, -1);
  EXPECT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
  const auto templateNamed = [&](const std::string& name) -> sb::Object* {
    for (sb::Object* t : scene.templates())
      if (t->name() == name) return t;
    return nullptr;
  };
  sb::Object* mine = templateNamed("good:sandboxCrate");
  sb::Object* games = templateNamed("sandboxCrate");
  ASSERT_TRUE(mine && games);
  EXPECT_EQ(mine->get<sb::SpriteRenderer>()->sprite.name, "good:prop_crate");
  EXPECT_EQ(games->get<sb::SpriteRenderer>()->sprite.name, "prop_crate");
  EXPECT_EQ(templateNamed("good:bowSlot")->get<createInstance>()->realItem.get(), templateNamed("luk1"));
  EXPECT_EQ(templateNamed("good:crateSlot")->get<createInstance>()->realItem.get(), mine);
  EXPECT_EQ(catalog.packOf("good:sandboxCrate"), &catalog.packs()[0]);
  EXPECT_EQ(catalog.packOf("sandboxCrate"), nullptr);
}

// Sprites that SDL_image's rasteriser would never finish, or finish after taking gigabytes: each
// is refused naming its file and the bound it passed, a pack's drawing stops once it has taken
// its time, and the good pack beside them loads.
TEST_F(PackTest, SpritesThatWouldHangOrExhaustTheStartAreRefusedWithinBounds) {
  pack("packs", "good", {{"templates/box.json", item("box", "box")}, {"sprites/box.svg", kSvg}});
  // Three that spin: the first takes a sprite's whole bound, the second what is left of the pack's.
  pack("packs", "spin",
       {{"templates/box.json", item("box", "a")},
        {"sprites/a.svg", sbtest::kSpinningSvg},
        {"sprites/b.svg", sbtest::kSpinningSvg},
        {"sprites/c.svg", sbtest::kSpinningSvg}});
  pack("packs", "hungry", {{"templates/box.json", item("box", "box")}, {"sprites/box.svg", sbtest::kHungrySvg}});

  sb::ContentCatalog catalog = gameCatalog();
  sbtest::LogCapture log;
  EXPECT_EQ(app::ContentCheck::addPacks(catalog, {dir.file("packs")}), 2);
  EXPECT_TRUE(log.has({"spin/sprites/a.svg", "takes longer than 2.0 s to draw"})) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.has({"spin/sprites/b.svg", "takes longer than"})) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.has({"spin/sprites/c.svg", "not drawn", "the pack's sprites took longer than 3 s"}))
      << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.has({"hungry/sprites/box.svg", "needs more than 256 MiB to draw"})) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.has({"packs/spin", "skipped"}));
  EXPECT_TRUE(log.has({"packs/hungry", "skipped"}));
  ASSERT_EQ(catalog.packs().size(), 1u);
  EXPECT_EQ(catalog.packs()[0].id, "good");
}

// The shipped example pack in the real game: its page of the things list carries its name, and
// an item tapped there drops into the sandbox and comes to rest on the ground.
TEST_F(PackTest, TheExamplePacksItemIsListedSpawnsAndLandsOnTheGround) {
  sbtest::HeadlessRun run(240);
  run.options.packsDir = STICKBOX_PACKS_DIR;
  run.script(
      "wait 20\ntap PlayButton\nwait 30\ntap ThingsButton\nwait 5\n"
      "tap PrevPage\nwait 5\n"  // from the first page round to the last: the pack's own
      "dump list.json\ntap ThingExample:anvil\nwait 2\ntap XButton\nwait 3\ndump spawned.json\nwait 150\n");
  ASSERT_EQ(run.run(), 0);

  auto list = sbtest::objectsByPath(run.dump("list.json"));
  const auto* title = sbtest::componentFields(list["ThingsCanvas/ThingsList/Title"], "Label");
  ASSERT_TRUE(title);
  EXPECT_EQ((*title)["text"], "Example pack");
  for (const char* slot : {"ThingExample:beachBall", "ThingExample:anvil", "ThingExample:tyre"})
    EXPECT_EQ(list[std::string("ThingsCanvas/ThingsList/") + slot]["active"], true) << slot;

  auto spawned = sbtest::objectsByPath(run.dump("spawned.json"));
  auto end = sbtest::objectsByPath(run.dump());
  const auto& before = spawned["example:anvil(Clone)"];
  const auto& after = end["example:anvil(Clone)"];
  ASSERT_FALSE(before.is_null());
  ASSERT_FALSE(after.is_null());
  EXPECT_EQ((*sbtest::componentFields(after, "SpriteRenderer"))["sprite"], "example:anvil");
  // Fallen, and resting on the ground's top (its centre 5.2 below, half the anvil's 1.5 above).
  const auto& ground = end["Ground"];
  const float groundTop = ground["position"][1].get<float>() + 5.2f;
  EXPECT_LT(after["position"][1].get<float>(), before["position"][1].get<float>() - 2);
  EXPECT_NEAR(after["position"][1].get<float>(), groundTop + 0.75f, 0.1f);
  for (const auto& c : after["components"])
    if (c["type"] == "RigidBody") {
      EXPECT_NEAR(c["velocity"][1].get<float>(), 0, 0.05f);
    }
}

// --check-content with --packs: the shipped example passes, a bad pack fails the check.
TEST_F(PackTest, ContentCheckReportsABadPack) {
  std::ostringstream ok;
  EXPECT_EQ(app::ContentCheck::run(STICKBOX_CONTENT_DIR, ok, {STICKBOX_PACKS_DIR}), 0) << ok.str();
  EXPECT_THAT(ok.str(), HasSubstr("and 1 pack"));

  pack("packs", "broken", {{"templates/box.json", item("box", "ball", R"({"type": "Bogus"},)")}});
  std::ostringstream bad;
  EXPECT_EQ(app::ContentCheck::run(STICKBOX_CONTENT_DIR, bad, {dir.file("packs")}), 1);
  EXPECT_THAT(bad.str(), HasSubstr("packs: 1 pack skipped"));
}

}  // namespace
