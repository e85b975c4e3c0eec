/*
 * Enters the hazard and machine component types in the type registry, with one add call per type,
 * which is how content loading gets to know them. A new type of this group needs its own call here
 * and its header above.
 */
#include "machines/MachineComponents.h"

#include "machines/Laser.h"
#include "machines/Skener.h"
#include "machines/Ventilator.h"
#include "machines/Zica.h"
#include "machines/cirkular.h"
#include "machines/nuncake.h"
#include "machines/tesla.h"
#include "machines/teslaEffect.h"
#include "machines/vrteska.h"
#include "machines/wash.h"
#include "platform/core/TypeInfo.h"

namespace machines {

void registerMachineComponents() {
  sb::TypeRegistry::add<Laser>();
  sb::TypeRegistry::add<Skener>();
  sb::TypeRegistry::add<tesla>();
  sb::TypeRegistry::add<teslaEffect>();
  sb::TypeRegistry::add<Zica>();
  sb::TypeRegistry::add<cirkular>();
  sb::TypeRegistry::add<Ventilator>();
  sb::TypeRegistry::add<vrteska>();
  sb::TypeRegistry::add<wash>();
  sb::TypeRegistry::add<nuncake>();
}

}  // namespace machines
