#include "undo/UndoHistory.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiImage.h"
#include "sandbox/display.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"

void UndoHistory::reflect(sb::Fields<UndoHistory>& f) {
  f.add("maxSteps", &UndoHistory::maxSteps).add("maxMegabytes", &UndoHistory::maxMegabytes);
  f.add("undoButton", &UndoHistory::undoButton).add("redoButton", &UndoHistory::redoButton);
  f.handler("onClickUndo", &UndoHistory::onClickUndo).handler("onClickRedo", &UndoHistory::onClickRedo);
}

void UndoHistory::awake() {
  undo::UndoStack::Limits limits;
  limits.steps = static_cast<std::size_t>(maxSteps > 0 ? maxSteps : 1);
  limits.bytes = static_cast<std::size_t>(maxMegabytes > 0 ? maxMegabytes : 1) << 20;
  stack_.setLimits(limits);
  refreshButtons();
}

namespace {
// CBOR: the same document as the save's text in about half the bytes, and quicker to read.
std::string encode(const nlohmann::json& doc) {
  const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(doc);
  return {bytes.begin(), bytes.end()};
}
}  // namespace

std::string UndoHistory::snapshot(const sb::Scene& scene) { return encode(save::captureScene(scene)); }

bool UndoHistory::restore(sb::Scene& scene, const std::string& snapshot, const nlohmann::json* keepViewOf) {
  nlohmann::json doc = nlohmann::json::from_cbor(snapshot, true, false);
  // Where the player looks and the background are no edits: an undo leaves them as they are.
  if (keepViewOf && doc.is_object())
    for (const char* part : {"camera", "background"})
      if (keepViewOf->contains(part)) doc[part] = (*keepViewOf)[part];
  const save::RestoreReport report = save::restoreScene(scene, doc);
  // Items kept for a missing pack come back as kept as they went: nothing was lost.
  if (!report.loaded || report.problems.size() > static_cast<std::size_t>(report.kept))
    sb::logWarning("undo: the scene came back incomplete: " + report.summary());
  return report.complete();
}

bool UndoHistory::busy() const {
  const display* d = scene().onMainCamera<display>();
  if (drag_) return true;
  if (!d) return false;
  return d->pressedInst || (d->ropeMode == 1 && d->preesedInstRope1);
}

bool UndoHistory::undo() {
  if (!canUndo()) return false;
  const nlohmann::json now = save::captureScene(scene());
  const std::optional<std::string> back = stack_.undo(encode(now));
  restore(scene(), *back, &now);
  refreshButtons();
  return true;
}

bool UndoHistory::redo() {
  if (!canRedo()) return false;
  const nlohmann::json now = save::captureScene(scene());
  const std::optional<std::string> next = stack_.redo(encode(now));
  restore(scene(), *next, &now);
  refreshButtons();
  return true;
}

void UndoHistory::editBegins() {
  // Inside a drag the state from before the drag is the one to go back to.
  if (!drag_) instant_ = snapshot(scene());
}

void UndoHistory::editDone() {
  if (drag_) {
    // An edit the drag led to (dropped in the delete zone, tied on the press): one step.
    commit(std::move(*drag_));
    drag_.reset();
  } else if (instant_) {
    commit(std::move(*instant_));
  }
  instant_.reset();
}

void UndoHistory::dragStarts() { drag_ = snapshot(scene()); }

void UndoHistory::dragEnds(bool moved) {
  if (drag_ && moved) commit(std::move(*drag_));
  drag_.reset();
}

void UndoHistory::commit(std::string before) {
  stack_.push(std::move(before));
  refreshButtons();
}

void UndoHistory::update() {
  // A drag whose item went while held (a saw, a blast, something that took it) never sees its
  // release: once the pointer is up and nothing is dragged, it ends as a drag that did move.
  if (drag_) {
    const sb::Input& input = scene().system<sb::InputSystem>().input();
    const display* d = scene().onMainCamera<display>();
    if (!input.primaryHeld() && !input.primaryUp() && !(d && d->pressedInst)) dragEnds(true);
  }
  refreshButtons();
}

void UndoHistory::refreshButtons() {
  // Grey while there is nothing to do, or while a drag or a rope tie holds undo back.
  for (auto [image, can] : {std::pair{undoButton.get(), canUndo()}, std::pair{redoButton.get(), canRedo()}})
    if (image) image->tint.a = can ? 1.0f : 0.35f;
}
