#include "platform/physics/PhysicsComponents.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WeldJoint.h"

namespace sb {

void registerPhysicsComponents() {
  TypeRegistry::add<RigidBody>();
  TypeRegistry::add<Collider>();
  TypeRegistry::add<HingeJoint>();
  TypeRegistry::add<DistanceJoint>();
  TypeRegistry::add<WeldJoint>();
}

}  // namespace sb
