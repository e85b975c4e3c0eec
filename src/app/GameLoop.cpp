#include "app/GameLoop.h"

#include <cstdio>

#include "app/ContentCheck.h"
#include "app/EventPump.h"
#include "app/RunnerTarget.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "game/GameScene.h"
#include "platform/ads/AdFakes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/QuitRequest.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DrawLayers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/setup/SceneSetup.h"
#include "save/Autosave.h"
#include "save/SceneFile.h"
#include "vocab/Vocabulary.h"

namespace app {

using Clock = std::chrono::steady_clock;

GameLoop::GameLoop(Setup setup) : setup_(std::move(setup)) {}

GameLoop::~GameLoop() {
  sb::setQuitPoller({});
  // Quitting saves the sandbox and waits for every save to reach the disk.
  if (sb::Scene* scene = scenes_ ? scenes_->activeScene() : nullptr) save::autosaveNow(*scene);
  save::finishSaves(*services_.saves);
  // Scenes go first: their sound players and sprites let go of sound and textures as they go.
  scenes_.reset();
  audio_.reset();
  sprites_.reset();
  window_.reset();
}

bool GameLoop::open() {
  sb::WindowOptions wo;
  wo.headless = setup_.headless;
  wo.renderer = setup_.renderer;
  if (setup_.windowWidth > 0 && setup_.windowHeight > 0) {
    wo.width = setup_.windowWidth;
    wo.height = setup_.windowHeight;
  }
  window_ = std::make_unique<sb::Window>(wo);
  // Until the frame loop reads the window's events, the checks below look for its close here.
  if (!setup_.headless) sb::setQuitPoller(&EventPump::quitWaiting);
  if (sb::quitRequested()) return false;
  sprites_ = std::make_unique<sb::SpriteLibrary>(*window_, setup_.contentDir + "/sprites");
  // Beside the settings: the menu's backdrop alone takes tens of milliseconds to rasterise.
  if (!setup_.pictureCache.empty()) sprites_->setRasterCache(setup_.pictureCache);
  if (!setup_.installedPictures.empty()) sprites_->setInstalledRasterCache(setup_.installedPictures);
  layers_ = std::make_unique<sb::DrawLayers>(sb::DrawLayers::load(setup_.contentDir + "/layers.json"));
  // Headless sound keeps its own clock, moved one frame at a time, so a run repeats exactly.
  audio_ = std::make_unique<sb::AudioSystem>(setup_.headless ? sb::AudioOutput::Silent : sb::AudioOutput::Device);
  // Synthesising every sound is a good part of start-up; the first frames need none of them.
  audio_->loadFolderInBackground(setup_.contentDir + "/sounds");

  if (sb::quitRequested()) return false;
  sb::ContentCatalog catalog;
  catalog.open(setup_.contentDir);
  if (catalog.sceneCount() == 0) {
    sb::logError(setup_.contentDir + ": no scene to run");
    return false;
  }
  // A bad pack is reported and left out; the game and the other packs play on.
  ContentCheck::addPacks(catalog, setup_.packFolders);
  if (sb::quitRequested()) return false;
  for (const sb::ContentPack& pack : catalog.packs())
    for (const auto& [name, svg] : pack.sprites)
      sprites_->addSvg(pack.qualified(name), svg, pack.spriteFiles.at(name), /*outside=*/true);
  scenes_ = std::make_unique<sb::SceneManager>(std::move(catalog));
  scenes_->setSceneSetup([this](sb::Scene& s) { setUpScene(s); });
  // Leaving the sandbox saves it, so the menu can offer to continue it.
  scenes_->setBeforeLeave([](sb::Scene& s) { save::autosaveNow(s); });
  scenes_->load(firstScene());
  scenes_->applyPending();
  return !sb::quitRequested();
}

int GameLoop::firstScene() {
  if (setup_.openFile.empty()) return 0;
  // A scene file opens in the sandbox, straight past the menu.
  const sb::ContentCatalog& catalog = scenes_->catalog();
  for (int i = 0; i < catalog.sceneCount(); ++i)
    if (catalog.sceneName(i) == vocab::kSandboxScene) {
      save::requestOpen(setup_.openFile);
      return i;
    }
  sb::logWarning("not opening " + setup_.openFile + ": this content has no " + std::string(vocab::kSandboxScene) +
                 " scene to open it in");
  return 0;
}

void GameLoop::setUpScene(sb::Scene& scene) {
  // The same systems the game's tests build their scenes with; each runs at its own place in
  // the frame.
  sb::addSceneSystems(scene, {window_.get(), sprites_.get(), layers_.get(), &input_});
  game::provideGameServices(scene, services_);
  // Nobody looks at a headless frame unless it is saved: the software renderer's drawing
  // would be most of a scripted run's time.
  if (setup_.headless && !setup_.drawEveryFrame)
    scene.system<sb::Renderer>().setDrawMode(sb::Renderer::DrawMode::OnRequest);
  // A window's frame never stalls for pictures being rasterised (a sprite shows from the
  // frame its picture is ready); a headless frame is drawn to be saved, so it is whole.
  if (!setup_.headless) scene.system<sb::Renderer>().setWaitForPictures(false);
#ifndef __EMSCRIPTEN__  // a page has no worker threads
  scene.system<sb::Renderer>().setPaintBesideStep(setup_.physicsBesideDrawing);
#endif
  // A heavy scene slows down rather than asking ever more steps of ever slower frames.
  scene.time().setMaxStepsPerFrame(kMaxStepsPerFrame);
}

void GameLoop::frame(float seconds) {
  const auto started = Clock::now();
  scenes_->frame(seconds);
  audio_->advance(seconds);
  sb::AdFakes::advance(seconds);  // the stand-in ad SDKs' slow loads, when a run plays a phone
  if (sb::Scene* scene = scenes_->activeScene())
    overlay_.afterFrame(*scene, input_, seconds,
                        std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  reportFirstFrame();
}

const sb::Time* GameLoop::activeTime() const {
  const sb::Scene* scene = scenes_ ? scenes_->activeScene() : nullptr;
  return scene ? &scene->time() : nullptr;
}

sb::Scene* GameLoop::activeScene() const { return scenes_ ? scenes_->activeScene() : nullptr; }

void GameLoop::requestDraw() {
  sb::Scene* scene = scenes_->activeScene();
  if (sb::Renderer* r = scene ? scene->findSystem<sb::Renderer>() : nullptr) r->requestDraw();
}

void GameLoop::reportFirstFrame() {
  if (firstFrameReported_ || !window_->hasFrame()) return;
  firstFrameReported_ = true;
  if (!setup_.headless) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - setup_.started).count();
  std::printf("first frame: %lld ms\n", static_cast<long long>(ms));
  std::fflush(stdout);
}

void GameLoop::logFigures() {
  const sb::Scene* scene = scenes_->activeScene();
  const auto* physics = scene ? scene->findSystem<sb::PhysicsWorld>() : nullptr;
  std::printf("fps %.1f  ms/frame %.2f  physics ms/step %.2f  bodies %d  renderer %s  size %dx%d\n", overlay_.fps(),
              overlay_.workMs(), physics ? physics->lastStepMs() : 0.0, physics ? physics->bodyCount() : 0,
              window_->rendererName().c_str(), window_->pixelWidth(), window_->pixelHeight());
  std::fflush(stdout);
}

int GameLoop::runHeadless(int frames, const std::string& screenshot, const std::string& dump) {
  int code = 0;
  RunnerTarget target(input_, *scenes_, setup_.outDir);
  ScriptRunner script(setup_.script, target);
  for (int i = 0; i < frames; ++i) {
    if (sb::quitRequested()) {
      // Nothing more is run or written; leaving saves the sandbox as quitting always does.
      sb::logInfo("asked to quit after " + std::to_string(i) + " frames");
      return sb::quitExitCode();
    }
    script.beforeFrame();
    if (i == 0 || script.pictureDue() || (i + 1 == frames && !screenshot.empty())) requestDraw();
    frame(kHeadlessFrame);
  }
  // Every recipe's error is reported before the run says how it went.
  audio_->finishLoading();
  if (script.failed()) code = 1;
  else if (!script.finished()) sb::logWarning("the script was not finished after " + std::to_string(frames) + " frames");
  if (!screenshot.empty() && !window_->saveScreenshot(screenshot)) {
    sb::logError("--screenshot: " + screenshot + " was not written");
    code = 1;
  }
  if (!dump.empty() && scenes_->activeScene()) {
    std::string error;
    if (!StateDump::write(*scenes_->activeScene(), dump, error)) {
      sb::logError(error);
      code = 1;
    }
  }
  return code;
}

}  // namespace app
