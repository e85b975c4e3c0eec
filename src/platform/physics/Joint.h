#pragma once
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

class b2Body;
class b2Joint;
class b2World;

namespace sb {

class RigidBody;
class PhysicsWorld;
namespace physics {
struct WorldImpl;
}

/// Common part of the joints: ties the RigidBody on this object to a connected body (or to a
/// fixed point in the world when there is none). The Box2D joint is made at the start of the
/// next physics step after the component goes live or its settings change, so code can add
/// the component and fill it in first. A joint whose reaction force passes breakForce breaks:
/// onJointBreak runs on its object's components once and the component is destroyed.
class Joint : public Component {
 public:
  ~Joint() override;
  void onEnable() override;
  void onDisable() override;

  /// The body at the other end, or nullptr for the world.
  RigidBody* connectedBody() const;
  /// Changes the other end (nullptr: the world); the joint is made anew.
  void setConnectedBody(RigidBody* body);
  /// Anchor on this object, in its local space.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor);
  /// Anchor on the connected object in its local space (a world point when there is none).
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor);
  /// When set, the connected anchor is placed under the anchor each time the joint is made.
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);
  float breakForce() const { return breakForce_; }
  void setBreakForce(float force);
  /// Whether the two joined bodies still collide with each other (off by default).
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  /// The RigidBody this joint acts on (the one on its own object), or nullptr.
  RigidBody* attachedRigidbody() const;
  /// True once the joint has broken; it never joins again.
  bool broken() const { return broken_; }
  /// True while Box2D holds the joint.
  bool isConnected() const { return joint_ != nullptr; }
  /// The force the joint applied during the last step (zero when not connected).
  Vec2 reactionForce() const;

 protected:
  /// Declares the fields every joint shares; called from each joint class's reflect.
  template <class T>
  static void reflectCommon(Fields<T>& f) {
    f.template add<Ref<RigidBody>>("connectedBody", &T::connectedBody_);
    f.template add<Vec2>("anchor", &T::anchor_);
    f.template add<Vec2>("connectedAnchor", &T::connectedAnchor_);
    f.template add<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor_);
    f.template add<float>("breakForce", &T::breakForce_);
    f.template add<bool>("enableCollision", &T::enableCollision_);
  }
  /// Asks for the Box2D joint to be made again at the next step (settings changed).
  void remake();
  /// The Box2D joint, for the joint classes' live setters.
  b2Joint* b2joint() const { return joint_; }

  Ref<RigidBody> connectedBody_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigureConnectedAnchor_ = true;
  float breakForce_ = std::numeric_limits<float>::infinity();
  bool enableCollision_ = false;

 private:
  friend struct physics::WorldImpl;

  /// Makes the Box2D joint between other (bodyA: connected body or ground) and own (bodyB)
  /// with world anchors; returns nullptr when it cannot.
  virtual b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) = 0;
  bool tryMake();     // makes the joint when both ends are simulated; false to keep waiting
  void release();     // destroys the Box2D joint, if any
  void breakNow();    // the world found the reaction force too high

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool broken_ = false;
  bool pending_ = false;   // in the world's list of joints to make
  int breakIndex_ = -1;    // slot in the world's list of breakable joints
};

}  // namespace sb
