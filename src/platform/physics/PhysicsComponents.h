#pragma once

namespace sb {

/// Registers RigidBody, Collider, HingeJoint and DistanceJoint for content loading.
void registerPhysicsComponents();

}  // namespace sb
