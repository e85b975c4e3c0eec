#include "save/ContinueButton.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "save/Autosave.h"
#include "vocab/Vocabulary.h"

void ContinueButton::reflect(sb::Fields<ContinueButton>& f) {
  f.handler("OnClickContinue", &ContinueButton::OnClickContinue);
}

void ContinueButton::awake() {
  if (!save::canContinue(scene())) object().setActive(false);
}

void ContinueButton::OnClickContinue() {
  sb::SceneManager* scenes = sb::SceneManager::instance();
  if (!scenes || !save::canContinue(scene())) return;
  save::requestContinue();
  scenes->load(vocab::kSandboxSceneIndex);
}
