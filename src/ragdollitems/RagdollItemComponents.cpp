/*
 * Adds the classes of the items used on ragdolls to the type registry in one call, so that content
 * can name them.
 */
#include "ragdollitems/RagdollItemComponents.h"

#include "platform/core/TypeInfo.h"
#include "ragdollitems/Hrana.h"
#include "ragdollitems/Naocare.h"
#include "ragdollitems/spric.h"
#include "ragdollitems/spricAndWeapons.h"

namespace ragdollitems {

void registerRagdollItemComponents() {
  sb::TypeRegistry::add<spric>();
  sb::TypeRegistry::add<spricAndWeapons>();
  sb::TypeRegistry::add<Hrana>();
  sb::TypeRegistry::add<Naocare>();
}

}  // namespace ragdollitems
