#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"

namespace sb {

/// Owns every object of one scene (and the templates loaded with it) and runs the frame:
/// input, start, fixed steps (fixedUpdate, physics, contacts), pointer events, update, timed
/// sequences, drawing, then destruction. Everything runs on one thread.
class Scene {
 public:
  /// A scene with a handle registry of its own.
  explicit Scene(std::string name = "Scene");
  /// A scene whose Refs resolve through `registry`, which outlives it: the owner of a series
  /// of scenes keeps one registry so a Ref into a scene that is gone still reads as none.
  Scene(std::string name, Registry& registry);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  /// Makes an active object, under a parent if given (a child of a template is template too).
  Object& createObject(std::string name, Object* parent = nullptr);
  /// Makes the root of a template tree: never active, only copied by spawn().
  Object& createTemplate(std::string name);

  /// How a copy starts. Now: as active as the original's root is, waking at once. Held: its
  /// root stays switched off (the rest of the tree keeps the original's flags) until the caller
  /// lets it go with release(), so a caller that renames the copy or sets its fields first has
  /// every component wake seeing them. A held copy is let go, or destroyed, before the next
  /// frame starts.
  enum class Activation { Now, Held };

  /// Copies a template (or any object tree) with its root at a world position and rotation.
  /// The root is named "<name>(Clone)", children keep their names, references into the tree
  /// point into the copy.
  /// Returns nullptr for a missing template, and (with a content error) for a copy asked for
  /// kMaxSpawnDepth copies or wakes deep inside one another: templates whose components spawn
  /// each other as they wake would otherwise recurse until the stack runs out.
  Object* spawn(const Object* original, Vec2 position, float rotation, Activation activation = Activation::Now);
  static constexpr int kMaxSpawnDepth = 32;
  /// Copies a template keeping its own position and rotation.
  Object* spawn(const Object* original, Activation activation = Activation::Now);
  Object* spawn(const Ref<Object>& original, Vec2 position, float rotation) {
    return spawn(original.get(), position, rotation);
  }
  /// Lets a held copy go: its root switches on and the tree wakes, or, with `active` false (a
  /// restored item that was saved switched off), it stays off and counts as spawned.
  void release(Object& heldCopy, bool active = true);
  /// Whether a copy is held and not yet let go.
  bool isHeld(const Object& copy) const;

  /// Destroys an object and its children at the end of this frame, or after a delay in game
  /// seconds (zero or less means the end of this frame). Asking twice is harmless.
  void destroy(Object* object, float delay = 0);
  /// Removes one component at the end of this frame.
  void destroy(Component* component);

  /// Every active object with this tag, in the order they got it.
  std::vector<Object*> findWithTag(std::string_view tag) const;
  /// The first active object with this tag, or nullptr.
  Object* findFirstWithTag(std::string_view tag) const;
  /// The first active root or descendant with this name (a scan; meant for set-up and scripts).
  Object* find(std::string_view name) const;
  /// Every root object (no parent) in creation order, templates excluded.
  std::vector<Object*> roots() const;
  /// Every template root in creation order.
  std::vector<Object*> templates() const;

  /// The object the game treats as the main camera (set by the camera component).
  Object* mainCamera() const { return mainCamera_.get(); }
  void setMainCamera(Object* camera) { mainCamera_ = camera; }
  /// The first component of class T on the main camera (the scene-wide controllers), or nullptr.
  template <class T>
  T* onMainCamera() const {
    Object* camera = mainCamera();
    return camera ? camera->get<T>() : nullptr;
  }

  /// Runs one frame of realSeconds (capped at Time::kMaxFrameTime).
  void frame(float realSeconds);

  /// Makes the system of class S with S(*this, args...) and puts it at its place in the frame
  /// (S::kPlace). One per class and per place; add them before the first frame.
  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    const std::size_t slot = systemSlot<S>();
    assert(!findSystem<S>() && "a scene has one system of each class");
    auto s = std::make_unique<S>(*this, std::forward<Args>(args)...);
    S& ref = *s;
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = &ref;
    insertSystem(std::move(s), static_cast<int>(S::kPlace));
    return ref;
  }
  /// The system of class S, which the scene's set-up must have added.
  template <class S>
  S& system() const {
    S* s = findSystem<S>();
    assert(s && "the scene's set-up adds this system (sb::addSceneSystems)");
    return *s;
  }
  /// The system of class S if the scene has one, else nullptr.
  template <class S>
  S* findSystem() const {
    const std::size_t slot = systemSlot<S>();
    return slot < systemBySlot_.size() ? static_cast<S*>(systemBySlot_[slot]) : nullptr;
  }
  /// Every system in the order the frame runs them.
  std::vector<const SceneSystem*> systems() const;

  /// Gives the scene a service of class T for its objects to find: the game's scene set-up
  /// hands down this way what a library above gives one below (hooks the lower one calls), so
  /// each scene, and each test's scene, has its own. Replaces one given before; it lives as
  /// long as the scene, past its objects.
  template <class T>
  void provide(std::shared_ptr<T> service) {
    const std::size_t slot = systemSlot<T>();
    if (services_.size() <= slot) services_.resize(slot + 1);
    services_[slot] = std::move(service);
  }
  /// The service of class T the scene was given, or nullptr.
  template <class T>
  T* service() const {
    const std::size_t slot = systemSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  /// The table this scene's Refs resolve through.
  const Registry& registry() const { return *registry_; }

  /// Objects the scene holds now, templates included.
  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class Object;
  friend class Component;
  friend class Transform;

  Object& makeObject(std::string name, Object* parent, bool isTemplate);
  void componentBecameLive(Component& c);
  void indexTag(Object& o, const std::string& oldTag);
  void transformChanged(Object& o, bool scaleChanged);
  void runStarts();
  void runFixedSteps(bool singleStep);
  /// Runs one physics step and returns its length in game seconds.
  float runOneFixedStep();
  void runUpdates();
  void runSequences();
  void runDelayedDestroys();
  void runDestroyQueue();
  void freeObject(Object& o);
  void compactLists();
  void insertSystem(std::unique_ptr<SceneSystem> system, int place);

  // First, so it is gone last: every object, component and system below may still resolve a
  // Ref while it is torn down.
  std::unique_ptr<Registry> ownRegistry_;
  Registry* registry_;
  std::vector<std::shared_ptr<void>> services_;  // by class slot; gone after the objects
  std::string name_;
  Time time_;
  std::uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<Object>> objects_;  // creation order; templates included
  std::unordered_map<std::string, std::vector<Object*>> tagIndex_;

  std::vector<Component*> pendingStart_;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> sequenced_;  // components that have started a sequence
  bool listsDirty_ = false;

  struct Delayed {
    Ref<Object> object;
    double remaining;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Ref<Object>> lonelyDestroyed_;  // objects that lost single components

  struct HeldCopy {
    Ref<Object> copy;
    std::string templateName;
    Vec2 point;
  };
  std::vector<HeldCopy> held_;
  void emitSpawned(const Object& copy, const std::string& templateName, Vec2 point) const;

  Ref<Object> mainCamera_;
  int makingDepth_ = 0;  // copies being made and components waking inside one another now
  // Game code asks for a system every frame from many components, so each system (and service)
  // class gets a small number of its own, once, and the lookup is an index rather than a hash
  // of its name.
  template <class S>
  static std::size_t systemSlot() {
    static const std::size_t slot = newSystemSlot();
    return slot;
  }
  static std::size_t newSystemSlot();

  struct PlacedSystem {
    int place;
    std::unique_ptr<SceneSystem> system;
  };
  std::vector<PlacedSystem> systems_;  // in frame order
  std::vector<SceneSystem*> systemBySlot_;
  bool inFrame_ = false;
};

}  // namespace sb
