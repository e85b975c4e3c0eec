#pragma once
#include <optional>

#include "platform/physics/Joint.h"

namespace sb {

/// A pin between two bodies (Box2D revolute joint). Its angle is this body's rotation relative
/// to the connected body, measured from their relative rotation when the joint was made; the
/// motor turns this body counter-clockwise relative to the other for a positive speed.
class HingeJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "HingeJoint";
  static void reflect(Fields<HingeJoint>& f);

  /// Everything a hinge is made from.
  struct Def : Joint::Def {
    bool useMotor = false;
    /// Degrees per second.
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    /// Joint friction: the torque that resists turning while the motor is off, so a hanging
    /// limb comes to rest (and its body can sleep) instead of swinging on for ever.
    float friction = 0;
    bool useLimits = false;
    /// Degrees, relative to the angle at which the joint is made; either order.
    float lowerAngle = 0;
    float upperAngle = 359;
  };
  /// Replaces the whole definition; a live hinge is made anew from it at the next step.
  void define(const Def& d);
  /// The current definition (a starting point for define).
  Def definition() const;

  // The motor and the limits change the live hinge at once, without making it anew.
  bool useMotor() const { return useMotor_; }
  /// Switches the motor on or off.
  void setUseMotor(bool on);
  /// Motor speed in degrees per second.
  float motorSpeed() const { return motorSpeed_; }
  void setMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMaxMotorTorque(float torque);
  /// Joint friction (torque) while the motor is off.
  float friction() const { return friction_; }
  void setFriction(float torque);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  /// Limits in degrees, relative to the angle at which the joint was made.
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  void setLimits(float lowerDegrees, float upperDegrees);

  /// Current joint angle in degrees (zero when not connected).
  float jointAngle() const;
  /// Measures this hinge from the same rest as `other` (a live hinge) the next time it is made,
  /// instead of from the poses it is made in. A copy of a bent item is made in the bend; without
  /// this its limits and angle would start from there and no longer match the original's.
  void takeRestFrom(const HingeJoint& other);
  /// The rest the angle and the limits are measured from: this body's rotation relative to the
  /// connected body, in degrees, as the live hinge holds it (before it is made: the rest it
  /// was given, else NaN).
  float restAngle() const;
  /// Measures the hinge from this rest (degrees) the next time it is made: a hinge saved with
  /// limits comes back with them where they were, whatever pose it is loaded in.
  void setRestAngle(float degrees);
  /// Current joint speed in degrees per second.
  float jointSpeed() const;

 private:
  b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) override;
  /// Box2D has one motor per hinge: it drives while ours is on, and brakes at speed 0 with the
  /// friction torque while ours is off.
  void applyMotor();

  // The definition's defaults are the component's: one place states them.
  bool useMotor_ = Def{}.useMotor;
  float motorSpeed_ = Def{}.motorSpeed;
  float maxMotorTorque_ = Def{}.maxMotorTorque;
  float friction_ = Def{}.friction;
  bool useLimits_ = Def{}.useLimits;
  float lowerAngle_ = Def{}.lowerAngle;
  float upperAngle_ = Def{}.upperAngle;
  /// Box2D's reference angle (radians) for the next build only; see takeRestFrom.
  std::optional<float> restAngle_;
};

}  // namespace sb
