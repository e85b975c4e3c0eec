#include "save/SceneFileDrop.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "save/SceneFile.h"
#include "vocab/Vocabulary.h"

void SceneFileDrop::reflect(sb::Fields<SceneFileDrop>& /*f*/) {}

void SceneFileDrop::update() {
  const auto& dropped = scene().system<sb::InputSystem>().input().droppedFiles();
  sb::SceneManager* scenes = sb::SceneManager::instance();
  if (dropped.empty() || !scenes) return;
  // The file is read, and checked as a save is, only once the sandbox is there to open it in.
  save::requestOpen(dropped.front());
  scenes->load(vocab::kSandboxSceneIndex);
}
