#pragma once
#include <cstdint>
#include <list>

#include "platform/core/Handle.h"

namespace sb {

class Object;
class Scene;
class Transform;
class Collider;
class Joint;
struct Collision;
struct TypeInfo;
class Sequence;  // a component .cpp that writes one includes Sequence.h

/// Which hooks a component class overrides, so the frame skips the rest without a call.
enum Hook : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookCollision = 1u << 2,
  kHookTrigger = 1u << 3,
  kHookJointBreak = 1u << 4,
  kHookPointer = 1u << 5,
  kHookStart = 1u << 6,
};

/// Base of every component. Game classes derive from it directly and override the hooks they
/// need; the engine calls them on the game thread in creation order.
class Component {
 public:
  // Out of line, like the destructor, so the list of sequences is only ever made and torn down
  // where Sequence is complete.
  Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  /// Once, when the component first becomes active in the scene.
  virtual void awake() {}
  /// Each time the component becomes active and enabled.
  virtual void onEnable() {}
  /// Each time the component stops being active and enabled.
  virtual void onDisable() {}
  /// Once, before the component's first fixedUpdate or update.
  virtual void start() {}
  /// Every frame.
  virtual void update() {}
  /// Every physics step, before the world steps.
  virtual void fixedUpdate() {}
  /// A collider of this object (or a body it belongs to) began touching another.
  virtual void onCollisionEnter(const Collision&) {}
  /// ... and still touches it after a later step.
  virtual void onCollisionStay(const Collision&) {}
  /// Another collider entered a trigger area of this object, or this one entered another's.
  virtual void onTriggerEnter(Collider&) {}
  /// ... and is still inside after a later step.
  virtual void onTriggerStay(Collider&) {}
  /// A joint on this object broke because its reaction force passed its break force.
  virtual void onJointBreak(Joint&) {}
  /// The pointer came onto one of this object's colliders (the topmost under it).
  virtual void onPointerEnter() {}
  /// The pointer is still on it, each frame.
  virtual void onPointerOver() {}
  /// The pointer left it.
  virtual void onPointerExit() {}
  /// Just before the component goes with its object; may destroy other objects.
  virtual void onDestroy() {}

  Object& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Handle handle() const { return handle_; }
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  /// True once Scene::destroy has been asked for this component (it goes at the frame's end).
  bool destroyPending() const { return destroyPending_; }
  /// Enables or disables just this component (onEnable/onDisable follow).
  void setEnabled(bool enabled);
  /// Enabled, and its object active in the scene.
  bool isActiveAndEnabled() const;

  /// Starts a timed sequence: its first step runs now; it ends early if this component goes
  /// or its object is deactivated.
  void startSequence(Sequence sequence);
  /// Ends every sequence this component started.
  void stopSequences();

 private:
  friend class Object;
  friend class Scene;
  void setLive(bool live);  // active-and-enabled changed; fires onEnable/onDisable

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_;
  std::uint64_t serial_ = 0;  // creation order across the scene
  std::uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool queuedStart_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool inSequencedList_ = false;
  std::list<Sequence> sequences_;  // a list: steps may start sequences while it is walked
};

}  // namespace sb
