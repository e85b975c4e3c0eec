#pragma once
#include "platform/core/Math.h"

namespace sb {

class Collider;
class RigidBody;
class Object;

/// What a component learns about a contact: the other side and where the two touch. The
/// pointers are valid for the duration of the callback only.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's rigid body, or nullptr when it is static.
  RigidBody* rigidbody = nullptr;
  /// The other body's object, or the other collider's own object when it has no body.
  Object* object = nullptr;
  /// This side's collider (the one of the receiving object that touched).
  Collider* ownCollider = nullptr;
  /// The first contact point, in world space.
  Vec2 point{};
  /// Unit contact normal pointing from the other collider towards this one.
  Vec2 normal{};
  /// Velocity of the other side relative to this side at the contact point.
  Vec2 relativeVelocity{};
};

}  // namespace sb
