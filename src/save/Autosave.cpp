#include "save/Autosave.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "save/SaveWriter.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "save/SlotStore.h"

namespace {
bool& continueAsked() {
  static bool asked = false;
  return asked;
}
}  // namespace

void Autosave::reflect(sb::Fields<Autosave>&) {}

void Autosave::start() {
  // A sandbox opened and left untouched is never saved over the scene the menu could continue.
  if (!save::takeContinueRequest()) {
    last_ = save::captureScene(scene());
    return;
  }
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
  // A write that failed on the writer's thread is said here, on the game thread, once.
  save::SaveWriter* writer = save::writerOf(scene());
  if (!writer) return;
  if (std::string error = writer->lastError(); error != reported_) {
    reported_ = error;
    if (!error.empty()) sb::logError(error + "; the previous autosave is kept");
  }
  saveNow();
}

bool Autosave::saveNow() {
  save::SaveWriter* writer = save::writerOf(scene());
  if (!writer) return false;
  nlohmann::json state = save::captureScene(scene());
  if (state == last_) return false;
  const save::SlotStore slots = save::gameSlots();
  if (slots.folder().empty()) return false;
  last_ = state;
  // No picture: reading a frame back from the graphics card can stall the game for longer than
  // the capture itself. The slots the player saves have one.
  writer->submit(slots, save::SlotStore::kAutosave, std::move(state), sb::Image{});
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

SaveWriter* writerOf(const sb::Scene& scene) { return scene.service<SaveWriter>(); }

bool canContinue(const sb::Scene& scene) {
  // The sandbox just left hands its save to the writer's thread; the menu that asks next must
  // see it on disk, not the one before it (or none).
  if (SaveWriter* writer = writerOf(scene)) writer->flush();
  // Asked at every visit to the menu: the header says whether it is a save this game reads,
  // without reading the whole scene on the game thread (loading it checks the rest).
  return gameSlots().peek(SlotStore::kAutosave).problem.empty();
}

bool autosaveNow(sb::Scene& scene) {
  Autosave* autosave = scene.onMainCamera<Autosave>();
  return autosave && autosave->saveNow();
}

void finishSaves(SaveWriter& writer) {
  writer.flush();
  if (const std::string error = writer.lastError(); !error.empty()) sb::logError(error);
}

}  // namespace save
