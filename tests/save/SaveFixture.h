#pragma once
// The shipped sandbox scene, built the way the game builds it, with helpers to place items and
// to compare two scenes body by body.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ComponentTypes.h"
#include "game/GameScene.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/createInstance.h"
#include "sandbox/display.h"

namespace savetest {

struct Sandbox {
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::Scene> scene;

  Sandbox() {
    game::registerAllComponents();
    catalog.open(STICKBOX_CONTENT_DIR);
    int index = -1;
    for (int i = 0; i < catalog.sceneCount(); ++i)
      if (catalog.sceneName(i) == "SampleScene") index = i;
    scene = std::make_unique<sb::Scene>("SampleScene");
    sb::addSceneSystems(*scene);
    game::provideGameServices(*scene);
    EXPECT_TRUE(sb::buildScene(*scene, catalog, index).ok());
    run(1);
  }
  display& controller() const { return *scene->onMainCamera<display>(); }
  const sb::Object* original(const std::string& name) const {
    for (sb::Object* t : scene->templates())
      if (t->name() == name) return t;
    ADD_FAILURE() << "no template " << name;
    return nullptr;
  }
  /// Places a copy of a template as the inventory does.
  sb::Object& place(const std::string& name, sb::Vec2 at) {
    sb::Object* copy = createInstance::placeItem(*scene, original(name), at);
    EXPECT_NE(copy, nullptr) << name;
    scene->release(*copy);
    return *copy;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) scene->frame(1.0f / 60);
  }
};

}  // namespace savetest
