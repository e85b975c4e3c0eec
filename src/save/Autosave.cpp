#include "save/Autosave.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "save/SaveWriter.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "save/SlotStore.h"
#include "save/Thumbnail.h"

#include "platform/render/Window.h"

namespace {
bool& continueAsked() {
  static bool asked = false;
  return asked;
}
}  // namespace

void Autosave::reflect(sb::Fields<Autosave>&) {}

void Autosave::start() {
  if (!save::takeContinueRequest()) return;
  const save::SlotStore slots = save::gameSlots();
  save::SlotData data;
  std::string error;
  if (!slots.read(save::SlotStore::kAutosave, data, error)) {
    sb::logWarning("could not continue the last scene: " + error);
    return;
  }
  const save::RestoreReport report = save::restoreScene(scene(), data.scene);
  if (!report.complete())
    sb::logWarning("the last scene was continued with problems:\n" + report.summary());
  last_ = save::captureScene(scene());
}

void Autosave::update() {
  sinceSave_ += scene().time().unscaledDeltaTime();
  if (sinceSave_ < kInterval) return;
  sinceSave_ = 0;
  saveNow();
}

bool Autosave::saveNow() {
  nlohmann::json state = save::captureScene(scene());
  if (state == last_) return false;
  const save::SlotStore slots = save::gameSlots();
  if (slots.folder().empty()) return false;
  sb::Image frame;
  if (const sb::Window* window = sb::Window::instance(); window && window->hasFrame()) frame = window->capture();
  last_ = state;
  save::SaveWriter::shared().submit(slots, save::SlotStore::kAutosave, std::move(state), std::move(frame));
  return true;
}

namespace save {

SlotStore gameSlots() { return SlotStore(SlotStore::defaultFolder()); }

void requestContinue() { continueAsked() = true; }

bool takeContinueRequest() {
  const bool asked = continueAsked();
  continueAsked() = false;
  return asked;
}

bool canContinue() {
  SlotData data;
  std::string error;
  return gameSlots().read(SlotStore::kAutosave, data, error);
}

bool autosaveNow(sb::Scene& scene) {
  Autosave* autosave = scene.onMainCamera<Autosave>();
  return autosave && autosave->saveNow();
}

void finishSaves() {
  SaveWriter& writer = SaveWriter::shared();
  writer.flush();
  if (const std::string error = writer.lastError(); !error.empty()) sb::logError(error);
}

}  // namespace save
