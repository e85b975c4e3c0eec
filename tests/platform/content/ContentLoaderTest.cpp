/*
 * Exercises the content loader by feeding it JSON text and checking the object trees it builds,
 * the errors it lists and the references it links. Most tests share one path: make a loader on the
 * fixture's scene, add templates or scenes from strings, call finish(), then inspect the result.
 * Adding a file builds its objects and reports faults in its structure, while finish() links
 * references and lets scene objects wake, so links and awake effects are checked only after it.
 * Parts and Switchers record what they saw at awake, which makes that order visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "TestComponents.h"
#include "platform/content/AssetNames.h"
#include "platform/content/ContentLoader.h"

using namespace sb;
using sbtest::Part;
using ::testing::HasSubstr;

namespace {

class ContentLoaderTest : public ::testing::Test {
 protected:
  // Types must be registered before any JSON is added, because a component type the registry
  // doesn't know is reported as an error. This runs before each test, so the same types are added
  // again and again within one test program.
  void SetUp() override { sbtest::registerTestComponents(); }
  // The loaders are locals of the test bodies and are given this scene, so as a fixture member it
  // outlives them.
  Scene scene{"test"};
  sbtest::LogCapture log;
};

// One tree that uses each object key once. "#Lid/Latch" is a path below the root, while a bare "#"
// means the root itself, so Lid can point back up at crate. Lid is inactive, and both references
// must reach into it all the same.
const char* kCrate = R"({
  "name": "crate", "tag": "box", "layer": "Props",
  "transform": {"position": [1, 2, 3], "rotation": 30, "scale": [2, 0.5]},
  "components": [{"type": "Part", "fields": {"mass": 4, "target": "#Lid/Latch", "buddy": "#Lid"}}],
  "children": [
    {"name": "Lid", "active": false, "components": [{"type": "Part", "fields": {"sprite": "lid", "target": "#"}}],
     "children": [{"name": "Latch"}]}
  ]
})";

TEST_F(ContentLoaderTest, BuildsTheTreeWithItsSettings) {
  ContentLoader loader(scene);
  ASSERT_TRUE(loader.addTemplate("crate.json", kCrate));
  ASSERT_TRUE(loader.finish()) << ::testing::PrintToString(loader.errors());
  Object* crate = loader.findTemplate("crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(crate->isTemplate());
  EXPECT_EQ(crate->tag(), "box");
  EXPECT_EQ(crate->layer(), "Props");
  EXPECT_EQ(crate->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(crate->transform().localRotation(), 30);
  EXPECT_EQ(crate->transform().localScale(), (Vec2{2, 0.5f}));
  Object* lid = crate->child(0);
  ASSERT_NE(lid, nullptr);
  EXPECT_FALSE(lid->activeSelf());
  Part* p = crate->get<Part>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->mass, 4);
  // Latch carries no component, so this link shows that an object reference needs only the object.
  EXPECT_EQ(p->target.get(), lid->child(0));
  // The type of the field decides what a path yields: buddy is a Ref<Part>, so "#Lid" gives the
  // Part on Lid and not the Lid object.
  EXPECT_EQ(p->buddy.get(), lid->get<Part>());
  EXPECT_EQ(lid->get<Part>()->sprite.name, "lid");
  EXPECT_EQ(lid->get<Part>()->target.get(), crate);
  // The count covers crate, Lid and Latch; their two Parts are not counted.
  EXPECT_EQ(loader.objectCount(), 3);
}

// Each kind of bad content is named with the file, the object path and the field, and the
// object goes on without what was wrong.
TEST_F(ContentLoaderTest, RejectsBadContentNamingFileObjectAndField) {
  // Seven faults sit in one object: one component of an unknown type, and six bad fields in a Part
  // that is otherwise known. They are put together to show that a fault doesn't stop the reading
  // of what follows it.
  const char* text = R"({"name": "crate", "children": [{"name": "Lid", "components": [
      {"type": "Sprit"},
      {"type": "Part", "fields": {"sprit": "lid", "mass": "heavy", "size": [3, "x"], "target": "@nothing",
                                  "buddy": "#Handle", "list": ["%Nobody"]}}]}]})";
  ContentLoader loader(scene);
  EXPECT_FALSE(loader.addTemplate("content/templates/demo/crate.json", text));
  EXPECT_FALSE(loader.finish());
  const std::string at = "content/templates/demo/crate.json: crate/Lid: ";
  const std::vector<std::string> expected = {
      at + "Sprit: unknown component type",
      at + "Part.sprit: unknown field",
      at + "Part.mass: expected a number",
      at + "Part.size: expected [x, y]",
      at + "Part.target: \"@nothing\" names no template",
      at + "Part.buddy: \"#Handle\" names nothing below crate",
      at + "Part.list: element 0: \"%Nobody\" names no object of the scene",
  };
  for (const auto& e : expected) {
    EXPECT_THAT(loader.errors(), ::testing::Contains(e));
    EXPECT_THAT(log.lines(), ::testing::Contains(e)) << "every error is logged, not just the first";
  }
  // With each expected message found above, equal sizes also rule out extra errors, such as a
  // second complaint about the same field.
  EXPECT_EQ(loader.errors().size(), expected.size());
  // The fallback: the known component is there with its defaults where the content was wrong.
  Object* lid = loader.findTemplate("crate")->child(0);
  // Only the Part is left, as the component of type "Sprit" was dropped. The template can be found
  // although both addTemplate() and finish() returned false.
  ASSERT_EQ(lid->components().size(), 1u);
  Part* p = lid->get<Part>();
  EXPECT_FLOAT_EQ(p->mass, 1);
  EXPECT_EQ(p->size, (Vec2{1, 1})) << "a half-read vector must not stick";
  EXPECT_FALSE(p->target);
}

TEST_F(ContentLoaderTest, ReportsUnknownSpriteAndSoundNames) {
  AssetNames assets;
  assets.checkSprites = assets.checkClips = true;
  assets.sprites = {"lid", "crate"};
  assets.clips = {"boom"};
  ContentLoader loader(scene);
  loader.checkAssets(&assets);
  // Two names are misspelt by one letter and one is cut short, so a check by prefix or likeness
  // would let them pass. The third frame is an empty name, which stands for no sprite and must not
  // be reported: three errors are expected, not four.
  loader.addTemplate("t.json", R"({"name": "crate", "components": [{"type": "Part",
      "fields": {"sprite": "lidd", "frames": ["crate", "crat", ""], "sound": "bom"}}]})");
  EXPECT_FALSE(loader.finish());
  EXPECT_THAT(loader.errors(), ::testing::UnorderedElementsAre(
      "t.json: crate: Part.sprite: no sprite named \"lidd\"", "t.json: crate: Part.frames[1]: no sprite named \"crat\"",
      "t.json: crate: Part.sound: no sound named \"bom\""));
  Part* p = loader.findTemplate("crate")->get<Part>();
  EXPECT_EQ(p->sprite.name, "");
  ASSERT_EQ(p->frames.size(), 3u) << "list positions keep their meaning";
  EXPECT_EQ(p->frames[0].name, "crate");
  EXPECT_EQ(p->frames[1].name, "");
}

// Unknown keys are tested at three levels, the object, its transform and a component, since a
// misspelt key would otherwise be dropped in silence. The two known keys with wrong values, "tag"
// and "position", show that a value's type and length are checked too.
TEST_F(ContentLoaderTest, RejectsBadObjectKeys) {
  ContentLoader loader(scene);
  loader.addScene("s.json", R"({"objects": [{"name": "A", "chidren": [], "tag": 3,
      "transform": {"position": [1], "spin": 2}, "components": [{"type": "Part", "feilds": {}}]}]})");
  loader.finish();
  EXPECT_THAT(loader.errors(), ::testing::UnorderedElementsAre(
      "s.json: A: unknown key \"chidren\"", "s.json: A: tag: expected a string",
      "s.json: A: transform.position: expected [x, y] or [x, y, z]", "s.json: A: transform: unknown key \"spin\"",
      "s.json: A: Part: unknown key \"feilds\" (fields go in \"fields\")"));
}

TEST_F(ContentLoaderTest, MalformedJsonNamesFileAndBytePosition) {
  ContentLoader loader(scene);
  EXPECT_FALSE(loader.addTemplate("content/templates/demo/bad.json", "{\"name\": \"x\",, }"));
  ASSERT_EQ(loader.errors().size(), 1u);
  // Bytes are counted from 1: the first comma is byte 13 and the second, where the parser gives
  // up, is byte 14.
  EXPECT_THAT(loader.errors()[0], HasSubstr("content/templates/demo/bad.json: malformed JSON at byte 14"));
  // Text that can't be parsed leaves no template behind, unlike a bad field, which costs only that
  // field.
  EXPECT_EQ(scene.templates().size(), 0u);
}

// JSON that parses in no double or would exhaust the stack is a content error naming the file,
// the field and the line, never an exception out of the loader.
TEST_F(ContentLoaderTest, UnreadableJsonNamesFileFieldAndLine) {
  // The brackets balance, so this is well-formed JSON and its depth is the only reason to refuse
  // it. At 100,000 levels, a parser that calls itself for each level could run out of stack.
  const std::string deep = R"({"name": "x", "components": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  const std::pair<std::string, const char*> cases[] = {
      {"{\"name\": \"crate\",\n \"components\": [{\"type\": \"Part\", \"fields\": {\"mass\": 1e999}}]}",
       "t.json: components[0].fields.mass: number overflow parsing '1e999' at line 2"},
      {"[-1e400]", "t.json: [0]: number overflow"},
      {deep, "t.json: nested more than 64 arrays or objects deep at line 1"},
  };
  for (const auto& [text, message] : cases) {
    ContentLoader loader(scene);
    EXPECT_FALSE(loader.addTemplate("t.json", text));
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_THAT(loader.errors()[0], HasSubstr(message));
    EXPECT_EQ(scene.templates().size(), 0u);
  }
}

TEST_F(ContentLoaderTest, MissingFileIsAnError) {
  ContentLoader loader(scene);
  EXPECT_FALSE(loader.addSceneFile("/nonexistent/scene.json"));
  EXPECT_THAT(loader.errors(), ::testing::ElementsAre("/nonexistent/scene.json: cannot be read"));
}

// References of all three kinds, each pointing forward: to an object later in the same file,
// to a template from a later file, and from a template to a scene object.
TEST_F(ContentLoaderTest, ResolvesForwardReferencesOfEveryKind) {
  ContentLoader loader(scene);
  // The scene is added first on purpose: "@bomb" has no template yet, and "%Main Camera" and
  // "%Rack/Slot" name objects further down the same file. Links can therefore be made only in
  // finish(), once all the files are in.
  ASSERT_TRUE(loader.addScene("scene.json", R"({"objects": [
      {"name": "Spawner", "components": [{"type": "Part",
         "fields": {"target": "@bomb", "buddy": "%Main Camera", "list": ["%Rack/Slot", "#Arm", null]}}],
       "children": [{"name": "Arm"}]},
      {"name": "Main Camera", "components": [{"type": "Part"}]},
      {"name": "Rack", "children": [{"name": "Slot"}]}]})"));
  ASSERT_TRUE(loader.addTemplate("bomb.json", R"({"name": "bomb",
      "components": [{"type": "Part", "fields": {"target": "%Main Camera"}}]})"));
  ASSERT_TRUE(loader.finish()) << ::testing::PrintToString(loader.errors());

  Object* spawner = scene.find("Spawner");
  Object* camera = scene.find("Main Camera");
  ASSERT_TRUE(spawner && camera);
  Part* p = spawner->get<Part>();
  EXPECT_EQ(p->target.get(), loader.findTemplate("bomb"));
  EXPECT_EQ(p->buddy.get(), camera->get<Part>());
  ASSERT_EQ(p->list.size(), 3u);
  // The list mixes a scene path, a path below the own root and a null, so the kind of reference is
  // chosen for each element and not for the whole list.
  EXPECT_EQ(p->list[0].get(), scene.find("Slot"));
  EXPECT_EQ(p->list[1].get(), spawner->child(0));
  // A null is a valid empty reference: it keeps its place in the list and raises no error.
  EXPECT_FALSE(p->list[2]);
  EXPECT_EQ(loader.findTemplate("bomb")->get<Part>()->target.get(), camera);
  // Scene objects woke only once their fields were set.
  EXPECT_EQ(p->targetAtAwake, "bomb");
}

TEST_F(ContentLoaderTest, SceneObjectsKeepTheirActiveFlags) {
  ContentLoader loader(scene);
  loader.addScene("s.json", R"({"objects": [{"name": "On"}, {"name": "Off", "active": false,
      "components": [{"type": "Part"}]}]})");
  ASSERT_TRUE(loader.finish());
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_TRUE(scene.roots()[0]->activeInHierarchy());
  EXPECT_FALSE(scene.roots()[1]->activeInHierarchy());
  // A Part tells three cases apart: "unset" means awake never ran, "none" means it ran with an
  // empty target, and any other text is the target's name. An inactive object must stay at
  // "unset".
  EXPECT_EQ(scene.roots()[1]->get<Part>()->targetAtAwake, "unset");
}

// What one root's component switches on or off as it wakes stays so, even for roots later in
// the file: their own flags were in place before it woke.
TEST_F(ContentLoaderTest, AnAwakeSeesEveryActiveFlagAndWhatItSwitchesStays) {
  // Controller comes first in the file so that it wakes before the two roots it switches. If flags
  // were applied root by root as each one woke, First would be turned back on and Second back off.
  ContentLoader loader(scene);
  loader.addScene("s.json", R"({"objects": [
      {"name": "Controller", "components": [{"type": "Switcher", "fields": {"on": ["%Second"], "off": ["%First"]}}]},
      {"name": "First", "components": [{"type": "Part"}]},
      {"name": "Second", "active": false, "components": [{"type": "Part"}]}]})");
  ASSERT_TRUE(loader.finish());
  const auto roots = scene.roots();
  ASSERT_EQ(roots.size(), 3u);
  // Switcher notes the objects of "on" first and then those of "off", so false is Second, still
  // inactive, and true is First, still active. Both notes are taken before it switches anything.
  EXPECT_EQ(roots[0]->get<sbtest::Switcher>()->flagsAtAwake, (std::vector<bool>{false, true}));
  EXPECT_FALSE(roots[1]->activeInHierarchy());
  EXPECT_EQ(roots[1]->get<Part>()->targetAtAwake, "unset") << "switched off before it ever woke";
  EXPECT_TRUE(roots[2]->activeInHierarchy());
  // Second was inactive in the file, so only the Switcher can have woken it; its Part has no
  // target and notes "none".
  EXPECT_EQ(roots[2]->get<Part>()->targetAtAwake, "none");
}

TEST_F(ContentLoaderTest, DuplicateTemplateNameIsRefused) {
  ContentLoader loader(scene);
  EXPECT_TRUE(loader.addTemplate("a.json", R"({"name": "crate"})"));
  EXPECT_FALSE(loader.addTemplate("b.json", R"({"name": "crate"})"));
  // The first file keeps the name, and the error belongs to the later file but also names the
  // earlier one, so both places can be found.
  EXPECT_THAT(loader.errors(), ::testing::ElementsAre("b.json: crate: template name already used by a.json"));
  EXPECT_EQ(scene.templates().size(), 1u);
}

// A template from JSON spawns as "<name>(Clone)"; references inside the tree follow the copy,
// references outside it stay.
TEST_F(ContentLoaderTest, SpawnedTemplateRemapsInnerReferences) {
  ContentLoader loader(scene);
  loader.addScene("s.json", R"({"objects": [{"name": "Main Camera"}]})");
  // The fields mix references that must follow a copy with two that must not: a scene object and
  // another template. Head's "#" points upward, so a child's link to its root is covered as well.
  loader.addTemplate("stick.json", R"({"name": "Stick", "components": [{"type": "Part",
      "fields": {"target": "#Head", "buddy": "#Head", "list": ["#Head/Glasses", "%Main Camera", "@other"]}}],
      "children": [{"name": "Head", "components": [{"type": "Part", "fields": {"target": "#"}}],
                    "children": [{"name": "Glasses"}]}]})");
  loader.addTemplate("other.json", R"({"name": "other"})");
  ASSERT_TRUE(loader.finish()) << ::testing::PrintToString(loader.errors());

  Object* copy = scene.spawn(loader.findTemplate("Stick"), {5, 1}, 0);
  ASSERT_NE(copy, nullptr);
  // Only the root of the copy gets the suffix; Head keeps its plain name, so lookups by child name
  // work in copies too.
  EXPECT_EQ(copy->name(), "Stick(Clone)");
  EXPECT_FALSE(copy->isTemplate());
  Object* head = copy->child(0);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->name(), "Head");
  Part* p = copy->get<Part>();
  EXPECT_EQ(p->target.get(), head);
  EXPECT_EQ(p->buddy.get(), head->get<Part>());
  EXPECT_EQ(p->list[0].get(), head->child(0));
  EXPECT_EQ(p->list[1].get(), scene.find("Main Camera"));
  // The link still leads to the template itself, as spawning copies only the tree below Stick and
  // not the templates it refers to.
  EXPECT_EQ(p->list[2].get(), loader.findTemplate("other"));
  EXPECT_EQ(head->get<Part>()->target.get(), copy);
}

}  // namespace
