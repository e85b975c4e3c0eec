// What draws over what: layer index from the layer list, then order, then creation, with sprites
// and lines sorted together; unknown layers fall back to Default with one warning.
#include <fstream>

#include "platform/render/RenderFixture.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"

namespace sbtest {
namespace {

TEST_F(RenderTest, DrawOrderFollowsLayerThenOrderThenCreation) {
  // Created deliberately out of draw order.
  auto& frontLow = sprite("red", {0, 0}, "Front", -5);
  auto& defaultHigh = sprite("red", {0, 0}, "Default", 10);
  auto& background = sprite("red", {0, 0}, "Background", 100);
  auto& defaultLowFirst = sprite("red", {0, 0}, "Default", 1);
  auto& defaultLowSecond = sprite("red", {0, 0}, "Default", 1);
  sb::Object& ropeObject = scene->createObject("Rope");
  auto& rope = ropeObject.add<sb::LineDrawer>();
  rope.layer = "ui";
  rope.order = 50;
  auto& uiSprite = sprite("red", {0, 0}, "ui", 60);
  auto& lineUnderDefault = scene->createObject("Line").add<sb::LineDrawer>();
  lineUnderDefault.layer = "Default";
  lineUnderDefault.order = 5;

  // Background comes first despite its order of 100, and Front follows Default despite -5. Within
  // Default the orders run 1, 1, 5, 10, with the two equal ones in creation order and the line
  // sorted between sprites. On ui the rope's 50 goes before the sprite's 60.
  const std::vector<const sb::Component*> expected = {&background, &defaultLowFirst, &defaultLowSecond,
                                                      &lineUnderDefault, &defaultHigh, &frontLow, &rope, &uiSprite};
  EXPECT_EQ(renderer->drawOrder(), expected);
}

// The orders are set against the layers and the covering sprite is created first, so only the
// layer can put green on top.
TEST_F(RenderTest, HigherLayerCoversLowerWhateverTheirOrders) {
  sprite("green", {0, 0}, "Front", -100);
  sprite("red", {0, 0}, "Default", 100);
  frame();
  EXPECT_TRUE(at({0, 0}).near(kGreen)) << at({0, 0});
}

// Takes three sprites out by three different routes, disabling the component, deactivating its
// object and destroying the object, so that only d remains.
TEST_F(RenderTest, DisabledInactiveAndDestroyedDrawablesLeaveTheList) {
  auto& a = sprite("red", {0, 0});
  auto& b = sprite("red", {0, 0});
  auto& c = sprite("red", {0, 0});
  auto& d = sprite("red", {0, 0});
  a.setEnabled(false);
  b.object().setActive(false);
  scene->destroy(&c.object());
  frame();
  EXPECT_EQ(renderer->drawOrder(), std::vector<const sb::Component*>{&d});
  a.setEnabled(true);
  // No frame runs after the re-enabling, so the list itself must follow at once. It holds a and d;
  // b is still inactive and c is gone.
  EXPECT_EQ(renderer->drawOrder().size(), 2u);
  // A disabled sprite is not drawn: only the background shows.
  d.setEnabled(false);
  a.setEnabled(false);
  frame();
  EXPECT_TRUE(at({0, 0}).near(kSky)) << at({0, 0});
  // The pixel alone could not tell a skipped sprite from one drawn elsewhere; the count can.
  EXPECT_EQ(renderer->drawnLastFrame(), 0);
}

// Uses its own scene, because the fixture's scene already has a renderer and the drawables here
// must exist before theirs is added.
TEST_F(RenderTest, RendererMadeLaterCollectsTheDrawablesAlreadyEnabled) {
  sb::Scene other;
  sb::Object& parent = other.createObject("Parent");
  auto& child = other.createObject("Child", &parent).add<sb::SpriteRenderer>();
  auto& line = other.createObject("Line").add<sb::LineDrawer>();
  auto& off = other.createObject("Off").add<sb::SpriteRenderer>();
  off.setEnabled(false);
  other.createTemplate("Template").add<sb::SpriteRenderer>();
  EXPECT_EQ(other.findSystem<sb::Renderer>(), nullptr) << "drawables make no renderer themselves";
  sb::Renderer& r = other.addSystem<sb::Renderer>();
  // The nested child is found as well as the top-level line, while the disabled sprite and the one
  // on the template are left out.
  EXPECT_EQ(r.drawOrder(), (std::vector<const sb::Component*>{&child, &line}));
  off.setEnabled(true);
  // Enabling after the collection still adds the sprite, making three.
  EXPECT_EQ(r.drawOrder().size(), 3u);
}

TEST_F(RenderTest, UnknownLayerDrawsOnDefaultWithOneWarning) {
  sbtest::LogCapture log;
  auto& lost = sprite("red", {0, 0}, "Nowhere", 0);
  auto& front = sprite("red", {0, 0}, "Front", 0);
  auto& def = sprite("red", {0, 0}, "Default", 1);
  // The lost sprite sorts as a Default one: its order 0 puts it before def with order 1, and both
  // go before Front.
  EXPECT_EQ(renderer->drawOrder(), (std::vector<const sb::Component*>{&lost, &def, &front}));
  frame();
  frame();
  int warnings = 0;
  // Counts log lines that name the layer; the order query and two frames must together produce
  // just one.
  for (const std::string& line : log.lines()) warnings += line.find("\"Nowhere\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST(DrawLayersFile, LoadsTheListAndFallsBackOnBadFiles) {
  sbtest::TempDir dir;
  sbtest::writeFile(dir.file("good.json"), R"(["Background", "Props", "Default", "ui"])");
  // Valid JSON of the wrong form, an object where a list of names is expected.
  sbtest::writeFile(dir.file("bad.json"), R"({"layers": 3})");
  sbtest::writeFile(dir.file("noDefault.json"), R"(["Back", "Front"])");

  const sb::DrawLayers good = sb::DrawLayers::load(dir.file("good.json"));
  EXPECT_EQ(good.names(), (std::vector<std::string>{"Background", "Props", "Default", "ui"}));
  EXPECT_LT(good.index("Props"), good.index("Default"));

  sbtest::LogCapture log;
  // The second file is never written, so a missing file and an unusable one must both give the
  // built-in list and a message naming the file.
  for (const char* file : {"bad.json", "missing.json"}) {
    const sb::DrawLayers fallback = sb::DrawLayers::load(dir.file(file));
    EXPECT_EQ(fallback.names(), (std::vector<std::string>{"Background", "Default", "ui"})) << file;
    EXPECT_TRUE(log.has({file})) << file;
  }
  const sb::DrawLayers noDefault = sb::DrawLayers::load(dir.file("noDefault.json"));
  // The file lists only Back and Front, so load must supply Default itself; unknown names need it,
  // as they take its index.
  EXPECT_TRUE(noDefault.has("Default"));
  EXPECT_EQ(noDefault.index("Unheard"), noDefault.index("Default"));
}

TEST(DrawLayersFile, ContentListHasTheLayersTheGameNames) {
  sbtest::LogCapture log;
  const sb::DrawLayers layers = sb::DrawLayers::load(std::string(STICKBOX_CONTENT_DIR) + "/layers.json");
  // The message is evaluated only when the check fails, that is when there is a line for front()
  // to return.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Stops here if a name is absent, since index() would answer with Default's place and make the
  // comparisons below misleading.
  ASSERT_TRUE(layers.has("Background") && layers.has("Default") && layers.has("ui"));
  EXPECT_LT(layers.index("Background"), layers.index("Default"));
  EXPECT_LT(layers.index("Default"), layers.index("ui"));
  EXPECT_EQ(layers.names().back(), "ui");  // ropes go over every world layer
}

}  // namespace
}  // namespace sbtest
