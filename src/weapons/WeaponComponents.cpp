#include "weapons/WeaponComponents.h"

#include "platform/core/TypeInfo.h"
#include "weapons/StunSpark.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace weapons {

void registerWeaponComponents() {
  sb::TypeRegistry::add<puska>();
  sb::TypeRegistry::add<metak1>();
  sb::TypeRegistry::add<StunSpark>();
}

}  // namespace weapons
