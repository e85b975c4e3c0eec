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
    /// A spring: above zero, the distance is the spring's rest length, held with this
    /// frequency (hertz; higher is stiffer) and damping ratio (0: bounces on, 1: no bounce),
    /// and the ends may come closer or go further under load. Zero: a firm link or rope.
    float springHertz = 0;
    float springDamping = 0;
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
  float springHertz() const { return springHertz_; }
  float springDamping() const { return springDamping_; }

 private:
  b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) override;
  void applyLength();  // the distance and rope mode onto the live Box2D joint

  float distance_ = Def{}.distance;
  bool autoConfigureDistance_ = Def{}.autoConfigureDistance;
  bool maxDistanceOnly_ = Def{}.maxDistanceOnly;
  float springHertz_ = Def{}.springHertz;
  float springDamping_ = Def{}.springDamping;
};

}  // namespace sb
