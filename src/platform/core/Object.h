#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace sb {

class Scene;

/// A thing in the scene: a name, a tag, a layer, an active flag, a transform, a parent,
/// ordered children and ordered components. The scene owns every object; keep a Ref<Object>,
/// never a raw pointer, across frames.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  /// Changes the tag and keeps the scene's per-tag index up to date.
  void setTag(std::string tag);
  const std::string& layer() const { return layer_; }
  void setLayer(std::string layer) { layer_ = std::move(layer); }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active, and not part of a template.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; components below get awake/onEnable or onDisable.
  void setActive(bool active);
  /// While held, this object and everything below it stay inactive whatever the active flags
  /// say (the flags can still be set); letting go activates what the flags then ask for. A
  /// loader holds what it builds, so every flag of a file is in place before any component
  /// wakes, and a component's awake can still switch other objects on or off.
  void holdActivation(bool held);
  /// True for the objects of a template tree: never active, never simulated, only copied.
  bool isTemplate() const { return template_; }
  /// True once destroy() has been asked for (the object still exists until the frame ends).
  bool destroyPending() const { return destroyPending_; }
  /// For the root of a spawned copy: the object it was copied from (none for anything else, or
  /// once that original is gone). References inside a template that name its own root point at
  /// the copy after spawning; this is how a copy still finds its template.
  Object* spawnedFrom() const { return spawnedFrom_.get(); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  /// Re-parents; keepWorldPose keeps the world position and rotation (scale stays local).
  void setParent(Object* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child i in order, or nullptr when i is out of range.
  Object* child(int i) const;
  /// The first direct child with this name, or nullptr.
  Object* findChild(std::string_view name) const;
  /// Walks a path of child names separated by '/', or nullptr.
  Object* findPath(std::string_view path) const;
  /// Index of this object among its parent's children (-1 for a root).
  int siblingIndex() const;

  /// The first component of class T (or derived from it), or nullptr.
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// Every component of class T (or derived from it), in order.
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// The first component of class T on this object or the nearest ancestor that has one.
  template <class T>
  T* getInParents() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  /// Every component of class T on this object and all objects below it, depth first.
  template <class T>
  std::vector<T*> getInChildren() const {
    std::vector<T*> out;
    collectInChildren<T>(out);
    return out;
  }
  /// Adds a component of class T; on an active object it wakes and is enabled at once.
  template <class T>
  T& add() {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    attach(std::move(owned), typeOf<T>());
    return ref;
  }
  /// Adds a component made from reflected type information (content loading, cloning).
  Component& add(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene& scene() const { return *scene_; }
  Handle handle() const { return handle_; }
  Ref<Object> ref() { return Ref<Object>(this); }
  /// Creation order within the scene: updates and lookups follow it.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class Scene;
  friend class Transform;
  Object(Scene& scene, std::string name, std::uint64_t serial, bool isTemplate);

  void attach(std::unique_ptr<Component> c, const TypeInfo& type);
  void refreshActive(bool parentActive);
  template <class T>
  void collectInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* ch : children_) ch->collectInChildren<T>(out);
  }

  Scene* scene_;
  Handle handle_;
  std::uint64_t serial_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool held_ = false;
  bool template_ = false;
  bool destroyPending_ = false;
  Ref<Object> spawnedFrom_;
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sb
