#include "explosives/ExplosiveComponents.h"

#include "explosives/ExplosionFlash.h"
#include "explosives/Petarda.h"
#include "explosives/bure1.h"
#include "explosives/bureDim.h"
#include "explosives/bureFire.h"
#include "explosives/buttonGlobalGO.h"
#include "explosives/minobacac.h"
#include "explosives/minobacacRaketa.h"
#include "explosives/tank.h"
#include "explosives/top.h"
#include "platform/core/TypeInfo.h"

namespace explosives {

void registerExplosiveComponents() {
  sb::TypeRegistry::add<bure1>();
  sb::TypeRegistry::add<bureDim>();
  sb::TypeRegistry::add<bureFire>();
  sb::TypeRegistry::add<Petarda>();
  sb::TypeRegistry::add<ExplosionFlash>();
  sb::TypeRegistry::add<buttonGlobalGO>();
  sb::TypeRegistry::add<tank>();
  sb::TypeRegistry::add<top>();
  sb::TypeRegistry::add<minobacac>();
  sb::TypeRegistry::add<minobacacRaketa>();
}

}  // namespace explosives
