#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace sb {

template <class T>
class Fields;

class Collider;
class PhysicsWorld;
namespace physics {
struct WorldImpl;
}

/// A simulated body on its object. While the component is live it owns a Box2D body whose
/// pose is written back into the object's transform after every step; setting the object's
/// (or an ancestor's) transform teleports it. Colliders at and below the object (down to the
/// next body) hang on it. The mass is stated directly; the colliders only place the centre of
/// mass and spread the inertia.
class RigidBody : public Component {
 public:
  static constexpr const char* kTypeName = "RigidBody";
  static void reflect(Fields<RigidBody>& f);

  RigidBody() = default;
  ~RigidBody() override;
  void onEnable() override;
  void onDisable() override;

  float mass() const { return mass_; }
  /// Sets the mass (kg); zero or less is raised to a small positive mass.
  void setMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// Linear damping.
  float drag() const { return drag_; }
  void setDrag(float drag);
  /// Angular damping.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  /// Frozen rotation: the body keeps its angle whatever hits it.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  /// Kinematic bodies move only by velocity or movePosition and ignore forces and contacts.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);

  /// True while the body is in the world (the component is live).
  bool isSimulated() const { return body_ != nullptr; }
  /// The body's origin in the world (the object's position when not simulated).
  Vec2 position() const;
  /// The body's angle in degrees.
  float rotation() const;
  /// Linear velocity of the centre of mass (zero when not simulated).
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// The centre of mass in the world.
  Vec2 worldCenterOfMass() const;

  /// Adds a force at the centre of mass for the next step only (ordinary force mode): one step
  /// of force F changes the velocity by F * dt / mass.
  void addForce(Vec2 force);
  /// Adds a force at a world point for the next step only (it also turns the body).
  void addForceAtPosition(Vec2 force, Vec2 point);
  /// Adds a torque (N m, counter-clockwise positive) for the next step only.
  void addTorque(float torque);
  /// Physics move: the next step gives the body the velocity that reaches target in exactly
  /// that step, and the velocity is zeroed after it. Meant for kinematic bodies.
  void movePosition(Vec2 target);

  bool isAwake() const;
  void wakeUp();

  /// Re-applies every field to the live body, for code that wrote the fields directly, and
  /// wakes it.
  void refresh();

 private:
  friend class Collider;
  friend class Joint;
  friend struct physics::WorldImpl;
  friend class PhysicsWorld;

  void createBody();
  void destroyBody(bool rehomeColliders);
  void applyMass();
  void guardFields();  // fields loaded or set directly, brought into range

  // Settings (reflected).
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool kinematic_ = false;

  // Live state.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;  // attached, in attach order
  int listIndex_ = -1;                // slot in the world's write-back list
  Vec2 moveTarget_{};
  bool moveQueued_ = false;  // movePosition waiting for the next step
  bool moveActive_ = false;  // the step's move velocity is set and must be cleared after it
  float queuedForce_ = 0;    // sizes of the force and torque added for the next step
  float queuedTorque_ = 0;
};

}  // namespace sb
