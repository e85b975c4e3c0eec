/*
 * Turns the press of an item into a target for one of the global buttons. A static table maps an
 * item's name to a pair of display fields, one for the target and one for the button. A press
 * writes the item into the first, shows the object held in the second, then runs an optional extra
 * action kept in a separate map. That map is filled at run time, so the table itself needs no
 * knowledge of what the actions do.
 */
#include "explosives/PressRegistration.h"

#include <map>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "sandbox/Vocabulary.h"
#include "sandbox/display.h"

namespace explosives {
namespace {

using Field = sb::Ref<sb::Object> display::*;

// The two fields go together: registerPressed tests only the target before it follows both, so a
// row with a target must name a button field too.
struct Row {
  std::string_view name;
  Field target;  // nullptr: a press counter, no button
  Field button;
};

// First matching row wins; the rocket tank and the launcher share one button.
constexpr Row kRows[] = {
    {vocab::kTenk1Clone, &display::globalRaketniSistem, &display::raketniSistemButton},
    {vocab::kTenk2Clone, &display::globalTenkMitraljezac, &display::tenkMitraljezacButton},
    {vocab::kTenk3Clone, &display::globaltenkFire, &display::tenkButton},
    {vocab::kBomb1Clone, &display::globalDetonate, &display::detonateButton},
    {vocab::kBomb2Clone, &display::globalDetonate2, &display::detonate2Button},
    {vocab::kPetarda1Clone, &display::globalPetarda, &display::petardaButton},
    {vocab::kPetarda2Clone, &display::globalPetarda2, &display::petarda2Button},
    {vocab::kRaketniSistem1Clone, &display::globalRaketniSistem, &display::raketniSistemButton},
    {vocab::kMinobacac1Clone, &display::globalminobacacFire, &display::minobacacButton},
    {vocab::kMagnet1Clone, &display::globalmagnetGo, &display::magnetButton},
    {vocab::kVentilator1Clone, &display::globalVentilatorGo, &display::ventilatorButton},
    {vocab::kBus1Clone, &display::globalbusGo, &display::busButton},
    {vocab::kBuldozer1Clone, &display::globalbuldozerGo, &display::buldozerButton},
    {vocab::kLampa1Clone, &display::globallampaGo, &display::lampaButton},
    {vocab::kZvucnik1Clone, &display::globalzvucnikGo, &display::zvucnikButton},
    {vocab::kSef1Clone, nullptr, nullptr},
    {vocab::kAtm1Clone, nullptr, nullptr},
};

// Built on the first call, so an action can be attached at any point of start-up. The transparent
// std::less<> lets find() take a row's string_view without building a string.
std::map<std::string, std::function<void(display&, sb::Object&)>, std::less<>>& extras() {
  static std::map<std::string, std::function<void(display&, sb::Object&)>, std::less<>> e;
  return e;
}

// The machine gun switches its button off while it fires; a new press brings it back.
void reenableButton(sb::Object* button) {
  if (!button) return;
  if (auto* image = button->get<sb::UiImage>()) image->setEnabled(true);
  if (auto* b = button->get<sb::Button>()) b->interactable = true;
}

}  // namespace

void registerPressed(display& d, sb::Object& pressed) {
  for (const Row& row : kRows) {
    if (pressed.name() != row.name) continue;
    if (row.target) {
      d.*row.target = &pressed;
      sb::Object* button = (d.*row.button).get();
      if (row.name == vocab::kTenk2Clone) reenableButton(button);
      if (button) button->setActive(true);
    }
    // Looked up outside the target branch, so rows without a button run their action too.
    auto extra = extras().find(row.name);
    // An empty std::function throws when called, so attaching an empty one simply switches the
    // row's action off.
    if (extra != extras().end() && extra->second) extra->second(d, pressed);
    return;
  }
}

// The name is copied into the key, so the caller's view need not outlive the call. A name that has
// no row is stored but never looked up.
void setRegistrationExtra(std::string_view copyName, std::function<void(display&, sb::Object&)> extra) {
  extras()[std::string(copyName)] = std::move(extra);
}

}  // namespace explosives
