#include "explosives/PressRows.h"

#include "explosives/tank.h"

#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

namespace explosives {
namespace {

using sandbox::ButtonKind;

struct Row {
  std::string_view name;
  std::optional<ButtonKind> button;  // none: a press counter
  void (*extra)(display&, sb::Object&);
};

// The machine gun switches its button off while it fires; a new press brings it back before
// the button is shown.
void reenableMachineGunButton(display& d, sb::Object&) {
  sb::Object* button = d.buttons.button(ButtonKind::TenkMitraljezac).get();
  if (!button) return;
  if (auto* image = button->get<sb::UiImage>()) image->setEnabled(true);
  for (auto* word : button->getInChildren<sb::Label>()) word->setEnabled(true);
  if (auto* b = button->get<sb::Button>()) b->interactable = true;
}

void countSafePress(display& d, sb::Object& item);

// Explosives' own items. The rocket tank shares its button with the rocket launcher, whose
// row (with the bombs') the weapons add; the machines add theirs.
constexpr Row kRows[] = {
    {vocab::kTenk1Clone, ButtonKind::RaketniSistem, nullptr},
    {vocab::kTenk2Clone, ButtonKind::TenkMitraljezac, reenableMachineGunButton},
    {vocab::kTenk3Clone, ButtonKind::Tenk, nullptr},
    {vocab::kPetarda1Clone, ButtonKind::Petarda, nullptr},
    {vocab::kPetarda2Clone, ButtonKind::Petarda2, nullptr},
    {vocab::kMinobacac1Clone, ButtonKind::Minobacac, nullptr},
    // The safe counts presses and shows no button.
    {vocab::kSef1Clone, std::nullopt, countSafePress},
};

void countSafePress(display&, sb::Object& item) {
  if (auto* safe = item.get<tank>()) safe->increaseClick();
}

}  // namespace

void addPressRows(sandbox::PressRows& rows) {
  for (const Row& row : kRows) rows.add({std::string(row.name), row.button, row.extra});
}

}  // namespace explosives
