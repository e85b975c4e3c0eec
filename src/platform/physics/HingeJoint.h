#pragma once
#include "platform/physics/Joint.h"

namespace sb {

/// A pin between two bodies (Box2D revolute joint). Its angle is this body's rotation relative
/// to the connected body, measured from their relative rotation when the joint was made; the
/// motor turns this body counter-clockwise relative to the other for a positive speed.
class HingeJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "HingeJoint";
  static void reflect(Fields<HingeJoint>& f);

  bool useMotor() const { return useMotor_; }
  /// Switches the motor on or off, at once on a live joint.
  void setUseMotor(bool on);
  /// Motor speed in degrees per second.
  float motorSpeed() const { return motorSpeed_; }
  void setMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMaxMotorTorque(float torque);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  /// Limits in degrees, relative to the angle at which the joint was made.
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  void setLimits(float lowerDegrees, float upperDegrees);

  /// Current joint angle in degrees (zero when not connected).
  float jointAngle() const;
  /// Current joint speed in degrees per second.
  float jointSpeed() const;

 private:
  b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) override;

  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
  bool useLimits_ = false;
  float lowerAngle_ = 0;
  float upperAngle_ = 359;
};

}  // namespace sb
