#include "explosives/PressRows.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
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
  if (auto* b = button->get<sb::Button>()) b->interactable = true;
}

// The rocket tank and the launcher share one button.
constexpr Row kRows[] = {
    {vocab::kTenk1Clone, &display::globalRaketniSistem, &display::raketniSistemButton, nullptr},
    {vocab::kTenk2Clone, &display::globalTenkMitraljezac, &display::tenkMitraljezacButton, reenableMachineGunButton},
    {vocab::kTenk3Clone, &display::globaltenkFire, &display::tenkButton, nullptr},
    {vocab::kBomb1Clone, &display::globalDetonate, &display::detonateButton, nullptr},
    {vocab::kBomb2Clone, &display::globalDetonate2, &display::detonate2Button, nullptr},
    {vocab::kPetarda1Clone, &display::globalPetarda, &display::petardaButton, nullptr},
    {vocab::kPetarda2Clone, &display::globalPetarda2, &display::petarda2Button, nullptr},
    {vocab::kRaketniSistem1Clone, &display::globalRaketniSistem, &display::raketniSistemButton, nullptr},
    {vocab::kMinobacac1Clone, &display::globalminobacacFire, &display::minobacacButton, nullptr},
    {vocab::kMagnet1Clone, &display::globalmagnetGo, &display::magnetButton, nullptr},
    {vocab::kVentilator1Clone, &display::globalVentilatorGo, &display::ventilatorButton, nullptr},
    {vocab::kBus1Clone, &display::globalbusGo, &display::busButton, nullptr},
    {vocab::kBuldozer1Clone, &display::globalbuldozerGo, &display::buldozerButton, nullptr},
    {vocab::kLampa1Clone, &display::globallampaGo, &display::lampaButton, nullptr},
    {vocab::kZvucnik1Clone, &display::globalzvucnikGo, &display::zvucnikButton, nullptr},
    {vocab::kSef1Clone, nullptr, nullptr, nullptr},
    {vocab::kAtm1Clone, nullptr, nullptr, nullptr},
};

}  // namespace

void addPressRows() {
  for (const Row& row : kRows) sandbox::addPressRow({std::string(row.name), row.target, row.button, row.extra});
}

}  // namespace explosives
