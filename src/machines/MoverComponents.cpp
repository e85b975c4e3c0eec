/*
 * Registers the mover and prop types, then adds the machines' rows to the press table. A row ties
 * an item's name to the display members for its global button, with an optional function to run on
 * the press. The switchable machines use that function to make the button picture match their
 * present state, and the cash machine uses it to count the press.
 */
#include "machines/MoverComponents.h"

#include <vector>

#include "machines/ATM.h"
#include "machines/Auto.h"
#include "machines/Plane.h"
#include "machines/Truba.h"
#include "machines/lampa.h"
#include "machines/lavaBucket.h"
#include "machines/magnet.h"
#include "machines/skakaonica.h"
#include "machines/traka.h"
#include "machines/zvucnik.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

namespace machines {
namespace {

// A switch button is shown with the picture of its machine's state: element 1 on, 0 off.
void showSwitch(const sb::Ref<sb::Object>& button, const std::vector<sb::Sprite>& pictures, bool on) {
  // A missing button, a button without an image or too short a picture list leaves the button as
  // it is. With one picture, for example, "on" asks for index 1, which is not below size 1, so
  // nothing changes.
  sb::Object* b = button.get();
  auto* image = b ? b->get<sb::UiImage>() : nullptr;
  const std::size_t index = on ? 1 : 0;
  if (image && index < pictures.size()) image->sprite = pictures[index];
}

}  // namespace

void registerMoverComponents() {
  sb::TypeRegistry::add<magnet>();
  sb::TypeRegistry::add<Truba>();
  sb::TypeRegistry::add<traka>();
  sb::TypeRegistry::add<skakaonica>();
  sb::TypeRegistry::add<Auto>();
  sb::TypeRegistry::add<Plane>();
  sb::TypeRegistry::add<ATM>();
  sb::TypeRegistry::add<lavaBucket>();
  sb::TypeRegistry::add<zvucnik>();
  sb::TypeRegistry::add<lampa>();

  // The machines' rows of the press registration table: which global button a pressed
  // machine is the target of, and what the press does beyond showing it.
  using sandbox::addPressRow;
  // The picture is chosen from the pressed magnet's own state, so with several magnets the button
  // shows the one pressed last.
  addPressRow({std::string(vocab::kMagnet1Clone), &display::globalmagnetGo, &display::magnetButton,
               [](display& d, sb::Object& item) {
                 const auto* m = item.get<magnet>();
                 // An item without the component counts as switched off.
                 showSwitch(d.magnetButton, d.magnetOn, m && m->magnetOn);
               }});
  // The fan and the two vehicles have no on and off pictures to choose between, so their rows
  // carry no function.
  addPressRow({std::string(vocab::kVentilator1Clone), &display::globalVentilatorGo, &display::ventilatorButton});
  addPressRow({std::string(vocab::kBus1Clone), &display::globalbusGo, &display::busButton});
  addPressRow({std::string(vocab::kBuldozer1Clone), &display::globalbuldozerGo, &display::buldozerButton});
  addPressRow({std::string(vocab::kLampa1Clone), &display::globallampaGo, &display::lampaButton,
               [](display& d, sb::Object& item) {
                 const auto* l = item.get<lampa>();
                 showSwitch(d.lampaButton, d.lampaOn, l && l->lampaOn);
               }});
  addPressRow({std::string(vocab::kZvucnik1Clone), &display::globalzvucnikGo, &display::zvucnikButton,
               [](display& d, sb::Object& item) {
                 const auto* z = item.get<zvucnik>();
                 showSwitch(d.zvucnikButton, d.magnetOn, z && z->musicOn);
               }});
  // The cash machine counts presses and shows no button.
  addPressRow({std::string(vocab::kAtm1Clone), nullptr, nullptr, [](display&, sb::Object& item) {
                 // The count is kept in the pressed machine's own component, so two cash machines
                 // count towards their payouts separately.
                 if (auto* atm = item.get<ATM>()) atm->IncreaseClick();
               }});
}

}  // namespace machines
