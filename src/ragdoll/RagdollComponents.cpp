#include "ragdoll/RagdollComponents.h"

#include "platform/core/TypeInfo.h"
#include "ragdoll/HealthBarFollow.h"
#include "ragdoll/JointBrokeDetect.h"
#include "ragdoll/RagdollCare.h"
#include "ragdoll/StandingHold.h"
#include "ragdoll/blood.h"
#include "ragdoll/stick.h"

namespace ragdoll {

void registerRagdollComponents() {
  sb::TypeRegistry::add<stick>();
  sb::TypeRegistry::add<blood>();
  sb::TypeRegistry::add<JointBrokeDetect>();
  sb::TypeRegistry::add<HealthBarFollow>();
  sb::TypeRegistry::add<StandingHold>();
}

}  // namespace ragdoll
