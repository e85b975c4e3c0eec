#include "machines/MoverComponents.h"

#include <vector>

#include "explosives/PressRegistration.h"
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
#include "sandbox/Vocabulary.h"
#include "sandbox/display.h"

namespace machines {
namespace {

// A switch button is shown with the picture of its machine's state: element 1 on, 0 off.
void showSwitch(const sb::Ref<sb::Object>& button, const std::vector<sb::Sprite>& pictures, bool on) {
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

  explosives::setRegistrationExtra(vocab::kMagnet1Clone, [](display& d, sb::Object& item) {
    const auto* m = item.get<magnet>();
    showSwitch(d.magnetButton, d.magnetOn, m && m->magnetOn);
  });
  explosives::setRegistrationExtra(vocab::kLampa1Clone, [](display& d, sb::Object& item) {
    const auto* l = item.get<lampa>();
    showSwitch(d.lampaButton, d.lampaOn, l && l->lampaOn);
  });
  explosives::setRegistrationExtra(vocab::kZvucnik1Clone, [](display& d, sb::Object& item) {
    const auto* z = item.get<zvucnik>();
    showSwitch(d.zvucnikButton, d.magnetOn, z && z->musicOn);
  });
  explosives::setRegistrationExtra(vocab::kAtm1Clone, [](display&, sb::Object& item) {
    if (auto* atm = item.get<ATM>()) atm->IncreaseClick();
  });
}

}  // namespace machines
