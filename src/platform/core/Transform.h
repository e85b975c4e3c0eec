#pragma once
#include "platform/core/Math.h"

namespace sb {

class Object;

/// An object's place: local position (x, y and a depth z), rotation about the view axis in
/// degrees (counter-clockwise positive) and local scale, relative to the parent. World values
/// compose down the tree; a negative scale along one axis mirrors everything below it.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return pos_; }
  float localRotation() const { return rot_; }
  Vec2 localScale() const { return scale_; }
  /// Sets the position relative to the parent; bodies below follow at once.
  void setLocalPosition(Vec3 p);
  /// Sets the rotation relative to the parent in degrees; bodies below follow at once.
  void setLocalRotation(float deg);
  /// Sets the scale relative to the parent; colliders below are rebuilt for it.
  void setLocalScale(Vec2 s);

  /// World position (z is the depth, composed by adding the parents' z).
  Vec3 position() const;
  /// World rotation in degrees.
  float rotation() const;
  /// World scale as the product of the scales up the tree (no shear is kept).
  Vec2 lossyScale() const;
  /// Moves the object to a world position, keeping its z when given only x and y.
  void setPosition(Vec3 p);
  void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
  /// Turns the object to a world rotation in degrees.
  void setRotation(float deg);

  /// Maps a point from this object's local space to the world.
  Vec2 transformPoint(Vec2 local) const;
  /// Maps a world point into this object's local space.
  Vec2 inverseTransformPoint(Vec2 world) const;
  /// The object's local x axis in the world, unit length.
  Vec2 right() const;
  /// The object's local y axis in the world, unit length.
  Vec2 up() const;
  /// Turns the object about the view axis through a world point by deg degrees.
  void rotateAround(Vec2 point, float deg);

  /// Physics writes a body's pose back without teleporting the bodies it came from.
  void setWorldPoseFromPhysics(Vec2 p, float deg);

 private:
  void changed(bool scaleChanged);
  bool parentMirrored() const;

  Object* owner_;
  Vec3 pos_{};
  float rot_ = 0;
  Vec2 scale_{1, 1};
};

}  // namespace sb
