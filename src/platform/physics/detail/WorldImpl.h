#pragma once
// Private to the physics module: the one header that brings in Box2D. Game code never
// includes it; the physics components' .cpp files do.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/Shapes.h"
#include "platform/physics/detail/StepWorker.h"

namespace sb {
class Object;
class Scene;
class RigidBody;
class Joint;
class Transform;
}  // namespace sb

namespace sb::physics {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
/// The narrowest width of a shape (0 for edges and chains, which have no inside).
float thickness(const b2Shape& s);

/// Contact and trigger events found during a step, delivered after it.
struct ContactEvent {
  enum Kind : std::uint8_t { CollisionEnter, CollisionStay, TriggerEnter, TriggerStay };
  Kind kind;
  Ref<Collider> self;   // the side that receives the event
  Ref<Collider> other;
  Vec2 point, normal, relativeVelocity;
  bool isTrigger() const { return kind == TriggerEnter || kind == TriggerStay; }
};

/// The physics state behind PhysicsWorld.
struct WorldImpl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit WorldImpl(Scene& scene);
  ~WorldImpl() override;

  // Box2D callbacks. They only record: Box2D objects are never made or destroyed in them.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  /// One physics step: the parts below, in this order.
  void step(float dt);
  /// The same step in three parts: what needs the main thread before Box2D (false: there is
  /// no step), what touches only physics and the transforms (a worker may run it), and the
  /// rest with the events delivered.
  bool stepBefore(float dt);
  void stepInside(float dt);
  void stepAfter(float dt);
  StepWorker worker;
  float workerDt = 0;
  std::chrono::steady_clock::time_point stepStarted;
  void makePendingJoints();  // joints whose ends are both simulated now
  void startMoves(float dt);  // physics moves: velocities that reach their targets this step
  void finishMoves();         // moves stopped, kinematic bodies put exactly on their targets
  /// Whether this step needs Box2D's time-of-impact pass: a bullet or a body that may pass
  /// through a shape in one step is awake (ContinuousCollision.cpp). Also sets anyAwake.
  bool continuousDue(float dt);
  /// A body's thinnest solid shape and how far its shapes reach from its centre of mass.
  static void measure(b2Body& b, float& thinnest, float& reach);
  /// Some body was awake when the step began. When none was, the step moves nothing and no
  /// joint carries a new load, so the write-back and the break check are skipped.
  bool anyAwake = true;
  /// Forgets the forces added for the step just taken.
  void clearQueuedForces();
  bool forcesQueued = false;  // some body was given a force since the last step
  void writeBackPoses();      // body poses into the transforms, parents first
  /// Breaks the joints whose reaction force passed their break force; returns them.
  std::vector<Ref<Joint>> breakOverloadedJoints(float dt);
  void collectStayEvents();   // stay events of the watched touches that began before
  // With the world unlocked: the callbacks.
  void deliverJointBreaks(const std::vector<Ref<Joint>>& broken);
  void deliverContacts();

  /// Buffers the enter or stay events of a contact for each side whose objects listen.
  void recordContact(b2Contact* contact, bool sensor, bool stay);
  void transformChanged(Object& root, bool scaleChanged);
  std::vector<Object*> walkStack;  // transformChanged's list, kept for its capacity

  // Bookkeeping the components call.
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void queueJoint(Joint& j);
  void unqueueJoint(Joint& j);
  void addBreakable(Joint& j);
  void removeBreakable(Joint& j);
  void queueMove(RigidBody& rb);
  b2Body* ground();
  /// Re-hangs every live collider at or below `from` that should now hang on another body.
  void rehomeColliders(Object& from);

  /// The pieces of c's shape in the frame of the body (transform xf) that belongs to bodyObject.
  bool shapePieces(const Collider& c, const b2Transform& bodyXf, const Object& bodyObject,
                   std::vector<Piece>& out) const;

  Scene& scene;
  b2World world;
  b2Body* groundBody = nullptr;
  std::uint64_t stepIndex = 0;

  // Bodies written back after each step, with the pose last written so resting bodies cost one
  // look at Box2D. A null body marks a removed slot until the next compaction.
  struct BodyEntry {
    b2Body* body;
    Transform* transform;
    RigidBody* rb;
    float x, y, angle;
    int depth;  // parents write back before children
  };
  std::vector<BodyEntry> bodies;
  /// Records a pose set by code, so the next write-back does not undo it.
  void notePose(RigidBody& rb);
  bool bodiesDirty = false;
  std::vector<RigidBody*> moves;       // bodies with a physics move for the next step
  std::vector<Joint*> pendingJoints;   // joints waiting to be made
  std::vector<Joint*> breakable;       // joints with a finite break force
  // Physics components by object, for transform changes and re-homing.
  struct Node {
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;
  };
  std::unordered_map<const Object*, Node> nodes;

  // Touches between two colliders that someone listens to, for the stay events. Box2D makes a
  // contact per pair of pieces (a concave or many-sided collider is several), but a touch is
  // the colliders': it begins when the first pair of pieces touches, lasts while any does and
  // ends when the last lets go, however often the touching pieces change.
  struct TouchKey {
    std::uint64_t low, high;  // the two colliders' orders, smaller first
    bool operator==(const TouchKey&) const = default;
  };
  struct TouchKeyHash {
    std::size_t operator()(const TouchKey& k) const {
      return std::hash<std::uint64_t>{}(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
    }
  };
  struct Touch {
    TouchKey key;
    std::vector<b2Contact*> contacts;  // the touching piece contacts, oldest first
    std::uint64_t beganAt;             // step index of the begin
    bool sensor;
  };
  static TouchKey touchKey(b2Contact* contact);
  std::vector<Touch> touches;
  std::unordered_map<TouchKey, std::size_t, TouchKeyHash> touchIndex;
  std::unordered_map<const b2Contact*, TouchKey> contactTouch;
  /// Touches whose last pieces let go during the step; a piece taking over later in the same
  /// step carries the touch on. Dropped at the end of the step when still empty.
  std::vector<TouchKey> vacated;
  void dropTouch(const TouchKey& key);
  void dropVacatedTouches();
  std::vector<ContactEvent> events;  // this step's events, in order
  bool inStep = false;
  double lastStepMs = 0;  // the last step's Box2D and write-back time
  bool lastStepSwept = false;  // the last step ran the time-of-impact pass
};

}  // namespace sb::physics
