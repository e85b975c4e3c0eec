#pragma once
#include "platform/physics/Joint.h"

namespace sb {

/// Keeps two anchors at a distance (Box2D distance joint). With maxDistanceOnly it is a rope:
/// the ends may come closer but never further apart than the distance.
class DistanceJoint : public Joint {
 public:
  static constexpr const char* kTypeName = "DistanceJoint";
  static void reflect(Fields<DistanceJoint>& f);
  /// A distance joint's far end sits at the connected body's origin unless content says
  /// otherwise, so a joint added at run time measures the gap between the two objects (placing
  /// it under this anchor, as a hinge does, would make a rope of length zero).
  DistanceJoint() { autoConfigureConnectedAnchor_ = false; }

  /// The distance kept (or the most allowed); measured when the joint is made if
  /// autoConfigureDistance is set.
  float distance() const { return distance_; }
  void setDistance(float distance);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void setAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void setMaxDistanceOnly(bool on);

 private:
  b2Joint* build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) override;

  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace sb
