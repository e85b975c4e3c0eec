#pragma once
#include "platform/physics/Joint.h"

namespace sb {

/// Keeps two anchors at a distance (Box2D distance joint). With maxDistanceOnly it is a rope:
/// the ends may come closer but never further apart than the distance.
class DistanceJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "DistanceJoint";
  static void reflect(Fields<DistanceJoint>& f);

  /// Everything a distance joint is made from.
  struct Def : Joint::Def {
    /// A distance joint's far end sits at the connected body's origin unless stated otherwise,
    /// so a joint added at run time measures the gap between the two objects (placing it under
    /// this anchor, as a hinge does, would make a rope of length zero).
    Def() { autoConfigureConnectedAnchor = false; }
    /// The distance kept (or the most allowed); measured between the anchors when the joint
    /// is made if autoConfigureDistance is set.
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;
  };
  DistanceJoint() { autoConfigureConnectedAnchor_ = Def{}.autoConfigureConnectedAnchor; }
  /// Replaces the whole definition; a live joint is made anew from it at the next step.
  void define(const Def& d);
  /// The current definition (a starting point for define).
  Def definition() const;

  // The distance and the rope mode change the live joint at once, without making it anew.
  float distance() const { return distance_; }
  /// Keeps this distance from now on (it is no longer measured when the joint is made).
  void setDistance(float distance);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void setMaxDistanceOnly(bool on);

 private:
  b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) override;
  void applyLength();  // the distance and rope mode onto the live Box2D joint

  float distance_ = Def{}.distance;
  bool autoConfigureDistance_ = Def{}.autoConfigureDistance;
  bool maxDistanceOnly_ = Def{}.maxDistanceOnly;
};

}  // namespace sb
