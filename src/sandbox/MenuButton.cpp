#include "sandbox/MenuButton.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/UiImage.h"
#include "vocab/Vocabulary.h"

void MenuButton::reflect(sb::Fields<MenuButton>& f) {
  f.add("sprites", &MenuButton::sprites);
  f.handler("OnClickPlay", &MenuButton::OnClickPlay).handler("OnClickMode", &MenuButton::OnClickMode);
}

void MenuButton::awake() {
  if (object().name() != vocab::kModeButton) return;
  // Any stored value other than 0 counts as on: the button only shows the toggle, so a stray value
  // reads as "on" and the next tap turns it off.
  show(sb::storedSettings().getInt(vocab::kSettingMode, vocab::kDefaultMode));
}

void MenuButton::OnClickPlay() {
  if (sb::SceneManager* scenes = sb::SceneManager::instance()) scenes->load(vocab::kSandboxSceneIndex);
}

void MenuButton::OnClickMode() {
  sb::Settings& settings = sb::storedSettings();
  const int next = settings.getInt(vocab::kSettingMode, vocab::kDefaultMode) != 0 ? 0 : 1;
  settings.setInt(vocab::kSettingMode, next);
  show(next);
}

void MenuButton::show(int mode) {
  const std::size_t index = mode != 0 ? 1 : 0;
  auto* image = object().get<sb::UiImage>();
  // With fewer than two sprites, mode 1 leaves the picture as it is.
  if (image && index < sprites.size()) image->sprite = sprites[index];
}
