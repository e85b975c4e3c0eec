/*
 * Keeps one active scene and swaps it in two steps: load() only records an index, and
 * applyPending() destroys the old scene and builds the new one. frame() applies the change after
 * the scene's own frame, so code that asks for a change is not running inside a scene being
 * destroyed.
 */
#include "platform/content/SceneManager.h"

#include <cassert>

#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace sb {

namespace {
SceneManager* gInstance = nullptr;
}

SceneManager::SceneManager(ContentCatalog catalog) : catalog_(std::move(catalog)) {
  assert(!gInstance && "one scene manager at a time");
  gInstance = this;
}

SceneManager::~SceneManager() {
  // Goes while gInstance is still set, so code run by the teardown can still call instance().
  scene_.reset();
  gInstance = nullptr;
}

SceneManager* SceneManager::instance() { return gInstance; }

bool SceneManager::load(int index) {
  if (index < 0 || index >= catalog_.sceneCount()) {
    logWarning("scene " + std::to_string(index) + " is not in the scene list (" + std::to_string(catalog_.sceneCount()) +
               " scenes); staying in the current scene");
    return false;
  }
  // The last valid load() before the change wins.
  pending_ = index;
  return true;
}

bool SceneManager::applyPending() {
  if (pending_ < 0) return false;
  const int index = pending_;
  // Cleared before the hooks and the build run, so a load() they make stays waiting for the next
  // call.
  pending_ = -1;
  if (scene_ && beforeLeave_) beforeLeave_(*scene_);
  // The old scene goes first, whole, so nothing of it can reach into the new one.
  scene_.reset();
  scene_ = std::make_unique<Scene>(catalog_.sceneName(index), registry_);
  active_ = index;
  if (setup_) setup_(*scene_);
  emitEvent("sceneLoad", [&](EventFields& f) { f.add("scene", scene_->name()).add("index", index); });
  report_ = buildScene(*scene_, catalog_, index);
  return true;
}

void SceneManager::frame(float realSeconds) {
  if (scene_) scene_->frame(realSeconds);
  applyPending();
}

std::string SceneManager::activeSceneName() const { return scene_ ? scene_->name() : std::string(); }

}  // namespace sb
