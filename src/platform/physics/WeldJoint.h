#pragma once
#include "platform/physics/Joint.h"

namespace sb {

/// Holds two bodies together at the poses they have when the joint is made (Box2D weld
/// joint): neither moves nor turns relative to the other.
class WeldJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "WeldJoint";
  static void reflect(Fields<WeldJoint>& f);

  /// Everything a weld is made from: the shared settings alone.
  struct Def : Joint::Def {};
  /// Replaces the whole definition; a live weld is made anew from it at the next step.
  void define(const Def& d);
  Def definition() const;

 private:
  b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) override;
};

}  // namespace sb
