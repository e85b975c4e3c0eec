#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "TestComponents.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Fields.h"

using namespace sb;
using ::testing::HasSubstr;

namespace {

/// Asks the scene manager for another scene from inside a frame, as a menu button would.
class SceneSwitcher : public Component {
 public:
  // This is the name the menu scene's JSON uses for the type, so the two must match.
  static constexpr const char* kTypeName = "SceneSwitcher";
  int next = 1;
  static void reflect(Fields<SceneSwitcher>& f) { f.add("next", &SceneSwitcher::next); }
  // It needs a living SceneManager, and it asks again in every frame. The default index 1 is
  // SampleScene in the list written below.
  void update() override { SceneManager::instance()->load(next); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sbtest::registerTestComponents();
    TypeRegistry::add<SceneSwitcher>();
    dir.write("templates/demo/crate.json", R"({"name": "crate"})");
    dir.write("templates/other/ball.json", R"({"name": "ball"})");
    dir.write("scenes/menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "SceneSwitcher"}]}]})");
    dir.write("scenes/SampleScene.json", R"({"objects": [{"name": "World",
        "components": [{"type": "Part", "fields": {"target": "@crate"}}]}]})");
    // The order here sets the scene indices: menu is 0 and SampleScene is 1. Sorted by bytes they
    // would come the other way round, so the test can tell the list from a folder scan.
    dir.write("scenes/scenes.json", R"({"scenes": ["menu.json", "SampleScene.json"]})");
  }
  sbtest::TempDir dir;
  sbtest::LogCapture log;
};

TEST_F(SceneManagerTest, CatalogListsTemplatesAndScenesInOrder) {
  ContentCatalog catalog;
  ASSERT_TRUE(catalog.open(dir.path()));
  ASSERT_EQ(catalog.templateFiles().size(), 2u);
  EXPECT_THAT(catalog.templateFiles()[0], HasSubstr("templates/demo/crate.json"));
  ASSERT_EQ(catalog.sceneCount(), 2);
  EXPECT_EQ(catalog.sceneName(0), "menu");
  EXPECT_EQ(catalog.sceneName(1), "SampleScene");
}

TEST_F(SceneManagerTest, CatalogRefusesEntriesOutsideTheScenesFolder) {
  // Three entries are bad in different ways: one leaves the folder although its target exists, one
  // names no file and one is a number. The good entry comes last, so it is reached only if reading
  // goes on after errors.
  dir.write("scenes/scenes.json", R"({"scenes": ["../templates/demo/crate.json", "missing.json", 4, "menu.json"]})");
  ContentCatalog catalog;
  EXPECT_FALSE(catalog.open(dir.path()));
  EXPECT_EQ(catalog.errors().size(), 3u);
  EXPECT_THAT(catalog.errors()[0], HasSubstr("scenes[0]: expected a file name"));
  EXPECT_THAT(catalog.errors()[1], HasSubstr("scenes[1]"));
  EXPECT_THAT(catalog.errors()[1], HasSubstr("does not exist"));
  ASSERT_EQ(catalog.sceneCount(), 1) << "what could be listed stays usable";
  EXPECT_EQ(catalog.sceneName(0), "menu");
}

TEST_F(SceneManagerTest, LoadTakesEffectWhenTheFrameEnds) {
  ContentCatalog catalog;
  ASSERT_TRUE(catalog.open(dir.path()));
  SceneManager manager(std::move(catalog));
  int setups = 0;
  manager.setSceneSetup([&](Scene& s) {
    ++setups;
    EXPECT_EQ(s.objectCount(), 0u) << "set-up runs before the content is built";
  });
  EXPECT_EQ(manager.activeSceneName(), "");
  ASSERT_TRUE(manager.load(0));
  ASSERT_TRUE(manager.applyPending());
  EXPECT_EQ(manager.activeSceneName(), "menu");
  EXPECT_TRUE(manager.lastReport().ok());
  // Both templates are built, though the menu refers to neither.
  EXPECT_EQ(manager.lastReport().templates, 2);
  // A Ref, unlike a plain pointer, can be tested after its object is destroyed, which the check
  // after the switch relies on.
  Ref<Object> menu = manager.activeScene()->find("Menu");
  ASSERT_TRUE(menu);

  // The switcher asks during update; the menu scene still finishes its frame.
  manager.activeScene()->frame(1.0f / 60);
  EXPECT_TRUE(manager.loadPending());
  EXPECT_EQ(manager.activeSceneName(), "menu");
  EXPECT_TRUE(menu);
  ASSERT_TRUE(manager.applyPending());
  EXPECT_EQ(manager.activeSceneName(), "SampleScene");
  EXPECT_EQ(manager.activeSceneIndex(), 1);
  EXPECT_FALSE(menu) << "the old scene is destroyed";
  Object* world = manager.activeScene()->find("World");
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->get<sbtest::Part>()->target.get(), nullptr);
  EXPECT_EQ(world->get<sbtest::Part>()->target->name(), "crate");
  EXPECT_EQ(setups, 2);
}

TEST_F(SceneManagerTest, OutOfRangeIndexIsIgnored) {
  ContentCatalog catalog;
  ASSERT_TRUE(catalog.open(dir.path()));
  SceneManager manager(std::move(catalog));
  // With two scenes the valid indices are 0 and 1, so 2 is the first one past the end. The request
  // is refused at once and leaves nothing pending.
  EXPECT_FALSE(manager.load(2));
  EXPECT_FALSE(manager.load(-1));
  EXPECT_FALSE(manager.loadPending());
  EXPECT_THAT(log.lines(), ::testing::Contains(HasSubstr("scene 2 is not in the scene list")));
}

}  // namespace
