#pragma once
#include <memory>
#include <vector>

#include "platform/core/FunctionRef.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace sb {

class Collider;
class RigidBody;
class Scene;

/// The first solid collider a segment meets (see PhysicsWorld::rayCast).
struct RayHit {
  Collider* collider = nullptr;  ///< valid for the current call only
  Vec2 point;
  Vec2 normal;
  float fraction = 1;  ///< of the way from the segment's start
};

namespace physics {
struct WorldImpl;
}

/// The scene's physics over Box2D: steps the world once per fixed step, writes body poses back
/// into transforms, breaks overstressed joints and delivers contact and trigger events. The
/// scene's set-up adds it; physics components find it with `scene.system<PhysicsWorld>()`.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr FramePlace kPlace = FramePlace::Physics;
  /// Gravity (0, -9.81), 8 velocity and 3 position iterations.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Steps the world by dt, then joint breaks and contact/trigger callbacks, in that order.
  void physicsStep(Scene& scene, float dt) override;
  /// The same step with Box2D and the write-back on a worker thread: joints due and moves are
  /// set up here first; finishStep waits for the worker, then breaks joints and delivers the
  /// events here, so no game code ever runs on the worker.
  bool beginStep(Scene& scene, float dt) override;
  void finishStep(Scene& scene) override;
  /// Teleports the bodies and moves or rebuilds the colliders at and below the object.
  void transformChanged(Object& object, bool scaleChanged) override;

  /// Makes at once the joints that would be made at the start of the next step (both ends
  /// simulated), so they take their reference angles and anchors from the poses as they are
  /// now; a loader then moves the bodies. Never during a step.
  void makePendingJoints();

  Vec2 gravity() const;
  /// Changes gravity for every body (each body's gravity scale still applies).
  void setGravity(Vec2 g);

  /// Every live collider (triggers included) whose shape touches the circle, grazing counts;
  /// in creation order of the colliders. Pointers are valid for the current call only.
  std::vector<Collider*> overlapCircle(Vec2 center, float radius);
  /// Every live collider whose shape contains p, most recently created first, skipping
  /// objects on the layer "Ignore Raycast".
  std::vector<Collider*> collidersAtPoint(Vec2 p);
  /// The most recently created collider that contains p (see collidersAtPoint), or nullptr.
  Collider* colliderAtPoint(Vec2 p);

  /// The solid collider (no trigger, nothing on "Ignore Raycast") nearest to p among those
  /// `accept` takes (every one when it is empty), at most `radius` from it; one that contains p
  /// is at 0. On equal distances the most recently created wins; nullptr when none is in reach.
  Collider* nearestSolid(Vec2 p, float radius, FunctionRef<bool(const Collider&)> accept = {});

  /// The first solid collider that the segment from `from` to `to` enters, skipping triggers,
  /// the colliders of `own` and those `own`'s colliders never collide with; false when none.
  bool rayCast(Vec2 from, Vec2 to, const RigidBody* own, RayHit& hit);

  /// Bodies Box2D simulates right now (dynamic, kinematic and static), for tests and tools.
  int bodyCount() const;
  /// Joints Box2D holds right now.
  int jointCount() const;
  /// Dynamic bodies that are awake (asleep ones cost the step nothing).
  int awakeBodyCount() const;
  /// Contact pairs Box2D keeps (shapes whose boxes overlap, touching or not).
  int contactCount() const;
  /// Wall-clock milliseconds the last step spent inside Box2D and the write-back, callbacks
  /// not included; for the frame-time overlay.
  double lastStepMs() const;
  /// Whether the last step ran Box2D's time-of-impact pass. It runs only in steps where some
  /// awake body could pass through a shape between two steps (or a bullet is awake): a heap at
  /// rest skips it, a thrown or pushed limb or a bullet keeps it.
  bool lastStepSwept() const;

  /// The module's own state; only the physics components use it.
  physics::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics::WorldImpl> impl_;
};

}  // namespace sb
