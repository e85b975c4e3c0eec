#include "explosives/ExplosiveComponents.h"

#include "explosives/ExplosionFlash.h"
#include "explosives/Petarda.h"
#include "explosives/PressRows.h"
#include "explosives/bure1.h"
#include "explosives/bureDim.h"
#include "explosives/bureFire.h"
#include "platform/core/TypeInfo.h"

namespace explosives {

void registerExplosiveComponents() {
  sb::TypeRegistry::add<bure1>();
  sb::TypeRegistry::add<bureDim>();
  sb::TypeRegistry::add<bureFire>();
  sb::TypeRegistry::add<Petarda>();
  sb::TypeRegistry::add<ExplosionFlash>();
  addPressRows();
}

}  // namespace explosives
