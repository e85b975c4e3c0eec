/*
 * Adds bureExplode, the barrel that blast() can prime, to the type registry.
 */
#include "blast/BlastComponents.h"

#include "blast/bureExplode.h"
#include "platform/core/TypeInfo.h"

namespace explosives {

void registerBlastComponents() { sb::TypeRegistry::add<bureExplode>(); }

}  // namespace explosives
