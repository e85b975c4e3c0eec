#include "weapons/WeaponComponents.h"

#include <string>

#include "platform/core/TypeInfo.h"
#include "sandbox/PressRegistration.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"
#include "weapons/Luk.h"
#include "weapons/Missile.h"
#include "weapons/RaketniSistem.h"
#include "weapons/StunSpark.h"
#include "weapons/Strela.h"
#include "weapons/SweptFlight.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace weapons {

void registerWeaponComponents() {
  sb::TypeRegistry::add<puska>();
  sb::TypeRegistry::add<metak1>();
  sb::TypeRegistry::add<StunSpark>();
  sb::TypeRegistry::add<Missile>();
  sb::TypeRegistry::add<RaketniSistem>();
  sb::TypeRegistry::add<Luk>();
  sb::TypeRegistry::add<Strela>();
  sb::TypeRegistry::add<SweptFlight>();

  // The missiles' rows of the press registration table: a pressed bomb waits for its detonator
  // button, the rocket launcher for the rocket button (which it shares with the rocket tank).
  using sandbox::addPressRow;
  addPressRow({std::string(vocab::kBomb1Clone), &display::globalDetonate, &display::detonateButton});
  addPressRow({std::string(vocab::kBomb2Clone), &display::globalDetonate2, &display::detonate2Button});
  addPressRow({std::string(vocab::kRaketniSistem1Clone), &display::globalRaketniSistem, &display::raketniSistemButton});
}

}  // namespace weapons
