#include "app/GameLoop.h"

#include <cstdio>

#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"

namespace app {

GameLoop::GameLoop(Setup setup) : setup_(std::move(setup)) {}

GameLoop::~GameLoop() {
  // Scenes go before sound: their sound players stop their voices as they go.
  scenes_.reset();
  audio_.reset();
}

bool GameLoop::open() {
  // Headless sound keeps its own clock, moved one frame at a time, so a run repeats exactly.
  audio_ = std::make_unique<sb::AudioSystem>(setup_.headless ? sb::AudioOutput::Silent : sb::AudioOutput::Device);
  audio_->loadFolder(setup_.contentDir + "/sounds");

  sb::ContentCatalog catalog;
  catalog.open(setup_.contentDir);
  if (catalog.sceneCount() == 0) {
    sb::logError(setup_.contentDir + ": no scene to run");
    return false;
  }
  scenes_ = std::make_unique<sb::SceneManager>(std::move(catalog));
  scenes_->load(0);
  scenes_->applyPending();
  return true;
}

void GameLoop::frame(float seconds) {
  scenes_->frame(seconds);
  audio_->advance(seconds);
  reportFirstFrame();
}

void GameLoop::reportFirstFrame() {
  if (firstFrameReported_) return;
  firstFrameReported_ = true;
  if (!setup_.headless) return;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - setup_.started).count();
  std::printf("first frame: %lld ms\n", static_cast<long long>(ms));
  std::fflush(stdout);
}

int GameLoop::runWindow() {
  sb::logError("the window needs the render and input modules, which this build does not have yet");
  return 1;
}

int GameLoop::runHeadless(int frames, const std::string& screenshot, const std::string& dump) {
  int code = 0;
  for (int i = 0; i < frames; ++i) frame(kHeadlessFrame);
  if (!screenshot.empty()) {
    sb::logError("--screenshot: this build has no renderer yet");
    code = 1;
  }
  if (!dump.empty() && scenes_->activeScene()) {
    std::string error;
    if (!StateDump::write(*scenes_->activeScene(), dump, error)) {
      sb::logError(error);
      code = 1;
    }
  }
  printRestingBodies();
  return code;
}

void GameLoop::printRestingBodies() const {
  const sb::Scene* scene = scenes_->activeScene();
  if (!scene) return;
  for (const sb::Object* root : scene->roots())
    for (const sb::RigidBody* body : root->getInChildren<sb::RigidBody>()) {
      const sb::Vec2 p = body->position();
      std::printf("%s: x %.3f, y %.3f%s\n", body->object().name().c_str(), p.x, p.y, body->isAwake() ? "" : " (resting)");
    }
}

}  // namespace app
