#include "weapons/WeaponComponents.h"

#include <string>

#include "platform/core/TypeInfo.h"
#include "sandbox/PressRegistration.h"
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
}

void addPressRows(sandbox::PressRows& rows) {
  using sandbox::ButtonKind;
  rows.add({std::string(vocab::kBomb1Clone), ButtonKind::Detonate});
  rows.add({std::string(vocab::kBomb2Clone), ButtonKind::Detonate2});
  rows.add({std::string(vocab::kRaketniSistem1Clone), ButtonKind::RaketniSistem});
}

}  // namespace weapons
