// The panels as the shipped scenes carry them: wired to their picture, caption and frame,
// hidden at start, and in the menu clear of the menu's own controls on every screen shape.
// (The sandbox's panel is in the sandbox layout test with the other controls.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/setup/SceneSetup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "promotion/LoadCustomAd.h"
#include "promotion/loadPicture.h"

namespace {

struct ShippedScene {
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::Scene> scene;

  explicit ShippedScene(int index) {
    game::registerAllComponents();
    catalog.open(STICKBOX_CONTENT_DIR);
    scene = std::make_unique<sb::Scene>(catalog.sceneName(index));
    sb::addSceneSystems(*scene);
    EXPECT_TRUE(sb::buildScene(*scene, catalog, index).errors.empty());
  }
  sb::Object& find(const std::string& name) {
    sb::Object* o = scene->find(name);
    if (!o) ADD_FAILURE() << "no object named " << name;
    return o ? *o : *scene->mainCamera();
  }
  sb::Rect rect(const std::string& name) {
    const sb::UiNode* n = scene->system<sb::UiSystem>().node(find(name));
    if (!n) ADD_FAILURE() << name << " is not laid out";
    return n ? n->screen : sb::Rect{};
  }
};

template <class Panel>
void expectWiredAndHidden(int sceneIndex) {
  ShippedScene s(sceneIndex);
  sb::Object& o = s.find("PromoPanel");
  const Panel* p = o.get<Panel>();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->imageToDisplay && p->text && p->okvir);
  EXPECT_EQ(p->imageToDisplay.get(), o.get<sb::UiImage>());
  // The picture and label are hidden by disabling their components, the frame by deactivating its
  // whole object.
  EXPECT_FALSE(o.get<sb::UiImage>()->enabled());
  // The word template is needed because the type of p depends on Panel.
  ASSERT_NE(p->text->template get<sb::Label>(), nullptr);
  EXPECT_FALSE(p->text->template get<sb::Label>()->enabled());
  EXPECT_FALSE(p->okvir->activeSelf());
  EXPECT_FALSE(p->loadedImg);
  const sb::Button* button = o.get<sb::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->bound());
  EXPECT_EQ(button->target.get(), &o);
}

TEST(PromotionScenes, EachPanelIsWiredAndStartsHidden) {
  expectWiredAndHidden<loadPicture>(0);
  expectWiredAndHidden<LoadCustomAd>(1);
}

// Strict comparisons let edges touch: with a from 0 to 10 and b starting at x = 10, 10 < 10 is
// false and there is no overlap.
bool overlaps(const sb::Rect& a, const sb::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(PromotionScenes, MenuPanelStaysOnScreenAndClearOfTheMenu) {
  struct Screen {
    const char* name;
    int width, height;
  };
  for (const Screen& screen : {Screen{"desktop16x9", 1280, 720}, Screen{"phone19x9", 2340, 1080},
                               Screen{"tablet4x3", 1024, 768}, Screen{"laptop16x10", 1920, 1200}}) {
    SCOPED_TRACE(screen.name);
    ShippedScene s(0);
    s.scene->mainCamera()->get<sb::Camera>()->setScreenSize(screen.width, screen.height);
    // The frame starts inactive, so it is shown before the layout runs and measured as the player
    // would see it.
    s.find("PromoPanel").get<loadPicture>()->okvir->setActive(true);
    s.scene->system<sb::UiSystem>().layout();
    const sb::Rect panel = s.rect("PromoFrame");
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.x + panel.w, static_cast<float>(screen.width));
    EXPECT_LE(panel.y + panel.h, static_cast<float>(screen.height));
    for (const char* other : {"Title", "Subtitle", "PlayButton", "ModeLabel", "ModeButton"})
      EXPECT_FALSE(overlaps(panel, s.rect(other))) << other;
  }
}

}  // namespace
