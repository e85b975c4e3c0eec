#pragma once
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsLimits.h"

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
/// fixed point in the world when there is none). A joint is described once, by its definition
/// (`define`, or content), and the Box2D joint is made from it in one call at the start of the
/// next physics step after the component goes live. What changes while the game runs (motor,
/// limits, break force, distance) goes straight to the live Box2D joint; only a new connected
/// body or a new definition makes it anew. A joint whose reaction force passes breakForce
/// breaks: onJointBreak runs on its object's components once and the component is destroyed.
class Joint : public Component {
 public:
  /// What every joint is made from; each joint class extends it with its own settings.
  struct Def {
    /// The body at the other end; none: the world.
    Ref<RigidBody> connectedBody;
    /// Anchor on this object, in its local space.
    Vec2 anchor{};
    /// Anchor on the connected object in its local space (a world point when there is none);
    /// used only without autoConfigureConnectedAnchor.
    Vec2 connectedAnchor{};
    /// Places the connected anchor under the anchor when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    float breakForce = std::numeric_limits<float>::infinity();
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;
    /// The body this joint acts on; none: the RigidBody on the joint's own object. A joint
    /// kept on an object of its own can so join two bodies without touching either object.
    Ref<RigidBody> ownBody;
  };

  ~Joint() override;
  void onEnable() override;
  void onDisable() override;

  /// The body at the other end, or nullptr for the world.
  RigidBody* connectedBody() const;
  /// Changes the other end (nullptr: the world). Box2D cannot move a joint to another body,
  /// so the joint is made anew at the next step (once, however often this is called before).
  void setConnectedBody(RigidBody* body);
  Vec2 anchor() const { return anchor_; }
  /// The connected anchor; with autoConfigureConnectedAnchor, where the last making put it.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  float breakForce() const { return breakForce_; }
  /// Changes the break force, at once on a live joint.
  void setBreakForce(float force);
  bool enableCollision() const { return enableCollision_; }

  /// The RigidBody this joint acts on (ownBody, else the one on its own object), or nullptr.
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
    f.template add<Vec2>("anchor", &T::anchor_).range(-physics::kMaxCoordinate, physics::kMaxCoordinate);
    f.template add<Vec2>("connectedAnchor", &T::connectedAnchor_)
        .range(-physics::kMaxCoordinate, physics::kMaxCoordinate);
    f.template add<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor_);
    // Left out, a joint never breaks; a stated break force is a finite one.
    f.template add<float>("breakForce", &T::breakForce_).range(0, physics::kMaxForce);
    f.template add<bool>("enableCollision", &T::enableCollision_);
    // ownBody is not a field: only code that builds joints on objects of their own sets it,
    // through define, and content joints act on their own object's body.
  }
  /// Takes the shared settings of a definition; the joint class then takes its own and calls
  /// remake() once.
  void defineCommon(const Def& d);
  /// The shared settings as a definition, for the joint classes' definition().
  void fillCommon(Def& d) const;
  /// Asks for the Box2D joint to be made again at the next step (the definition changed).
  void remake();
  /// The Box2D joint, for the joint classes' live setters.
  b2Joint* b2joint() const { return joint_; }

  // The definition's defaults are the component's: one place states them.
  Ref<RigidBody> connectedBody_;
  Vec2 anchor_ = Def{}.anchor;
  Vec2 connectedAnchor_ = Def{}.connectedAnchor;
  bool autoConfigureConnectedAnchor_ = Def{}.autoConfigureConnectedAnchor;
  float breakForce_ = Def{}.breakForce;
  bool enableCollision_ = Def{}.enableCollision;
  Ref<RigidBody> ownBody_;

 private:
  friend struct physics::WorldImpl;

  /// Makes the Box2D joint between other (bodyA: connected body or ground) and own (bodyB)
  /// with world anchors, in one Box2D call; returns nullptr when it cannot.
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
