#include "machines/MoverComponents.h"

#include <vector>

#include "machines/ATM.h"
#include "machines/Auto.h"
#include "machines/Plane.h"
#include "machines/Truba.h"
#include "machines/Ventilator.h"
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
}

void addPressRows(sandbox::PressRows& rows) {
  using sandbox::ButtonKind;
  rows.add({std::string(vocab::kMagnet1Clone), ButtonKind::Magnet,
               [](display& d, sb::Object& item) {
                 const auto* m = item.get<magnet>();
                 showSwitch(d.buttons.button(ButtonKind::Magnet), d.magnetOn, m && m->magnetOn);
               }});
  rows.add({std::string(vocab::kVentilator1Clone), ButtonKind::Ventilator,
               [](display& d, sb::Object& item) {
                 sb::Object* blades = item.child(0);
                 const auto* fan = blades ? blades->get<Ventilator>() : nullptr;
                 showSwitch(d.buttons.button(ButtonKind::Ventilator), d.magnetOn, fan && fan->go);
               }});
  rows.add({std::string(vocab::kBus1Clone), ButtonKind::Bus});
  rows.add({std::string(vocab::kBuldozer1Clone), ButtonKind::Buldozer});
  rows.add({std::string(vocab::kLampa1Clone), ButtonKind::Lampa,
               [](display& d, sb::Object& item) {
                 const auto* l = item.get<lampa>();
                 showSwitch(d.buttons.button(ButtonKind::Lampa), d.lampaOn, l && l->lampaOn);
               }});
  rows.add({std::string(vocab::kZvucnik1Clone), ButtonKind::Zvucnik,
               [](display& d, sb::Object& item) {
                 const auto* z = item.get<zvucnik>();
                 showSwitch(d.buttons.button(ButtonKind::Zvucnik), d.magnetOn, z && z->musicOn);
               }});
  // The cash machine counts presses and shows no button.
  rows.add({std::string(vocab::kAtm1Clone), std::nullopt, [](display&, sb::Object& item) {
                 if (auto* atm = item.get<ATM>()) atm->IncreaseClick();
               }});
}

}  // namespace machines
