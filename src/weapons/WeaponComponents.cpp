#include "weapons/WeaponComponents.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/ButtonHandlers.h"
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
  sb::ButtonHandlers::add<RaketniSistem>("Fire", &RaketniSistem::Fire);
}

}  // namespace weapons
