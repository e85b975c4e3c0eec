#include "explosives/PressRows.h"

#include "explosives/tank.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

namespace explosives {
namespace {

using Field = sb::Ref<sb::Object> display::*;

struct Row {
  std::string_view name;
  Field target;  // nullptr: a press counter, no button
  Field button;
  void (*extra)(display&, sb::Object&);
};

// The machine gun switches its button off while it fires; a new press brings it back before
// the button is shown.
void reenableMachineGunButton(display& d, sb::Object&) {
  sb::Object* button = d.tenkMitraljezacButton.get();
  if (!button) return;
  if (auto* image = button->get<sb::UiImage>()) image->setEnabled(true);
  for (auto* word : button->getInChildren<sb::Label>()) word->setEnabled(true);
  if (auto* b = button->get<sb::Button>()) b->interactable = true;
}

void countSafePress(display& d, sb::Object& item);

// Explosives' own items. The rocket tank shares its button with the rocket launcher, whose
// row (with the bombs') the weapons add; the machines add theirs.
constexpr Row kRows[] = {
    {vocab::kTenk1Clone, &display::globalRaketniSistem, &display::raketniSistemButton, nullptr},
    {vocab::kTenk2Clone, &display::globalTenkMitraljezac, &display::tenkMitraljezacButton, reenableMachineGunButton},
    {vocab::kTenk3Clone, &display::globaltenkFire, &display::tenkButton, nullptr},
    {vocab::kPetarda1Clone, &display::globalPetarda, &display::petardaButton, nullptr},
    {vocab::kPetarda2Clone, &display::globalPetarda2, &display::petarda2Button, nullptr},
    {vocab::kMinobacac1Clone, &display::globalminobacacFire, &display::minobacacButton, nullptr},
    // The safe counts presses and shows no button.
    {vocab::kSef1Clone, nullptr, nullptr, countSafePress},
};

void countSafePress(display&, sb::Object& item) {
  if (auto* safe = item.get<tank>()) safe->increaseClick();
}

}  // namespace

void addPressRows() {
  for (const Row& row : kRows) sandbox::addPressRow({std::string(row.name), row.target, row.button, row.extra});
}

}  // namespace explosives
