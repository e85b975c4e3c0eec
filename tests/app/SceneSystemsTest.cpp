// The systems the program gives its scenes, through its own game loop: the set and the order
// the frame runs them in.
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "app/GameLoop.h"
#include "game/ComponentTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace {

std::vector<std::type_index> typesOf(const sb::Scene& scene) {
  std::vector<std::type_index> out;
  for (const sb::SceneSystem* s : scene.systems()) out.emplace_back(typeid(*s));
  return out;
}

TEST(AppSceneSystems, EveryScenesSystemsRunInTheFramesOrder) {
  game::registerAllComponents();
  app::GameLoop::Setup setup;
  setup.contentDir = STICKBOX_CONTENT_DIR;
  setup.headless = true;
  app::GameLoop loop(setup);
  ASSERT_TRUE(loop.open());
  sb::SceneManager* scenes = sb::SceneManager::instance();
  ASSERT_NE(scenes, nullptr);
  // The renderer tells the camera the screen size before input reads pointer pixels; the UI
  // routes presses after input has decided whom they belong to.
  const std::vector<std::type_index> frame{typeid(sb::Renderer), typeid(sb::InputSystem), typeid(sb::PhysicsWorld),
                                           typeid(sb::UiSystem)};
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    if (index != scenes->activeSceneIndex()) {
      ASSERT_TRUE(scenes->load(index));
      ASSERT_TRUE(scenes->applyPending());
    }
    sb::Scene& scene = *scenes->activeScene();
    EXPECT_EQ(typesOf(scene), frame);
    EXPECT_NE(scene.system<sb::Renderer>().window(), nullptr) << "the renderer draws into the program's window";
  }
}

}  // namespace
