#include "undo/UndoComponents.h"

#include <memory>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "sandbox/SceneEdits.h"
#include "undo/SceneShare.h"
#include "undo/SlotRow.h"
#include "undo/SlotsPanel.h"
#include "undo/UndoHistory.h"

namespace undo {

namespace {

// The history and the panel live on each sandbox scene's main camera; a scene without them
// (the menu) hears nothing.
UndoHistory* historyOf(sb::Scene& scene) { return scene.onMainCamera<UndoHistory>(); }

// True means the command was carried out; false covers a missing component, an undo with nothing
// to take back and a failed save.
bool carryOut(sb::Scene& scene, sandbox::SceneCommand command) {
  using sandbox::SceneCommand;
  UndoHistory* history = historyOf(scene);
  SlotsPanel* panel = scene.onMainCamera<SlotsPanel>();
  switch (command) {
    case SceneCommand::Undo: return history && history->undo();
    case SceneCommand::Redo: return history && history->redo();
    case SceneCommand::Save: return panel && panel->saveChosen();
    case SceneCommand::OpenSlots:
      if (!panel) return false;
      panel->open();
      return true;
    case SceneCommand::Back:
      // Back counts as carried out only if there was an open panel to close.
      if (!panel || !panel->isOpen()) return false;
      panel->close();
      return true;
  }
  return false;
}

}  // namespace

void registerUndoComponents() {
  sb::TypeRegistry::add<UndoHistory>();
  sb::TypeRegistry::add<SlotsPanel>();
  sb::TypeRegistry::add<SlotRow>();
  sb::TypeRegistry::add<SceneShare>();
}

void provideEditHooks(sb::Scene& scene) {
  auto hooks = std::make_shared<sandbox::EditHooks>();
  hooks->begins = [](sb::Scene& s) {
    if (UndoHistory* h = historyOf(s)) h->editBegins();
  };
  hooks->done = [](sb::Scene& s, sandbox::EditKind) {
    if (UndoHistory* h = historyOf(s)) h->editDone();
  };
  hooks->dragStarts = [](sb::Scene& s) {
    if (UndoHistory* h = historyOf(s)) h->dragStarts();
  };
  hooks->dragEnds = [](sb::Scene& s, bool moved) {
    if (UndoHistory* h = historyOf(s)) h->dragEnds(moved);
  };
  hooks->command = carryOut;
  scene.provide(std::move(hooks));
}

}  // namespace undo
