#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class b2Body;
class b2Fixture;

namespace sb {

template <class T>
class Fields;

class RigidBody;
class PhysicsWorld;
namespace physics {
struct WorldImpl;
}

/// A shape that touches things: a box, circle, capsule or polygon, solid or a trigger area.
/// While live it hangs on the nearest simulated RigidBody at or above its object, or on a
/// fixed body of its own when there is none (static; for a trigger one that nothing moves, so
/// kinematic bodies are seen entering it). The shape follows the object's transform
/// relative to that body and its scale (a negative x scale mirrors it).
class Collider : public Component {
 public:
  enum class Shape : int { Box, Circle, Capsule, Polygon };
  enum class Direction : int { Vertical, Horizontal };

  static constexpr const char* kTypeName = "Collider";
  static void reflect(Fields<Collider>& f);

  Collider();
  ~Collider() override;
  void onEnable() override;
  void onDisable() override;

  Shape shape() const { return shape_; }
  Vec2 size() const { return size_; }
  Vec2 offset() const { return offset_; }
  float radius() const { return radius_; }
  Direction direction() const { return direction_; }
  const std::vector<Vec2>& points() const { return points_; }
  /// Makes the collider a box of this size, centred at offset (object space).
  void setBox(Vec2 size, Vec2 offset = {});
  /// Makes the collider a circle.
  void setCircle(float radius, Vec2 offset = {});
  /// Makes the collider a capsule: size is the full width and height, the round ends lie
  /// along direction.
  void setCapsule(Vec2 size, Direction direction = Direction::Vertical, Vec2 offset = {});
  /// Makes the collider a polygon (convex or not, either winding).
  void setPolygon(std::vector<Vec2> points, Vec2 offset = {});

  bool isTrigger() const { return isTrigger_; }
  /// A trigger reports overlaps (onTriggerEnter/Stay) and pushes nothing.
  void setTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  /// Stops (or resumes) contacts between this collider and other, in both directions.
  void ignore(Collider& other, bool ignore = true);
  /// True when ignore(other) is in force.
  bool isIgnoring(const Collider& other) const;

  /// The simulated body this collider hangs on, or nullptr (static or not live).
  RigidBody* attachedRigidbody() const { return rigidBody_; }
  /// True while the collider has a presence in the world.
  bool isAttached() const { return attached_; }
  /// True when the point lies inside the shape.
  bool overlapsPoint(Vec2 p) const;
  /// Creation order among colliders: queries sort by it.
  std::uint64_t order() const { return order_; }

  /// Rebuilds the shape from the fields, for code that wrote them directly.
  void refresh();

 private:
  friend class RigidBody;
  friend struct physics::WorldImpl;

  void attach();                  // hang on the nearest body (or a static body of its own)
  void detach(bool updateMass);   // remove the fixtures (and the own static body)
  void rebuild();                 // detach + attach when live
  RigidBody* nearestBody() const;
  bool ignoresFast(const Collider& other) const;
  std::uint32_t listenerHooks();  // collision/trigger hooks on this and the body's object

  // Settings (reflected).
  Shape shape_ = Shape::Box;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  float radius_ = 0.5f;
  Direction direction_ = Direction::Vertical;
  std::vector<Vec2> points_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Live state.
  PhysicsWorld* world_ = nullptr;
  RigidBody* rigidBody_ = nullptr;  // the body hung on, when it is a RigidBody's
  b2Body* ownBody_ = nullptr;       // the body made for a collider without a RigidBody
  std::vector<b2Fixture*> fixtures_;
  float thinnest_ = 0;  // the narrowest width among the fixtures, for the per-step sweep check
  std::vector<Ref<Collider>> ignored_;  // colliders this one does not touch (kept both ways)
  std::uint64_t order_ = 0;
  bool registered_ = false;  // known to the world (live)
  bool attached_ = false;    // hung on a body (it may still have no fixtures if degenerate)
  // Cached listener hooks, valid for one frame and the component counts it was read at.
  std::uint64_t hooksFrame_ = ~std::uint64_t{0};
  std::size_t hooksCountOwn_ = 0, hooksCountBody_ = 0;
  const Object* hooksBodyObject_ = nullptr;
  std::uint32_t listenerHooks_ = 0;
};

}  // namespace sb
