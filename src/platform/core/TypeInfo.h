#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {

class Component;
class Object;

/// What a reflected field holds; one set of load/copy/dump rules per kind.
enum class FieldKind {
  Bool, Int, Float, String, Vec2, Vec3, Color, Sprite, Clip,
  ObjectRef, ComponentRef,
  FloatList, IntList, StringList, Vec2List, SpriteList, ClipList, ObjectRefList, ComponentRefList,
  Enum,
};

/// One content-settable field of a component class.
struct FieldInfo {
  std::string name;
  FieldKind kind;
  std::function<void*(Component&)> address;
  /// For component references: does this component have the referenced class?
  bool (*accepts)(const Component*) = nullptr;
  /// For enums: the names of the values 0, 1, 2, ...
  std::vector<std::string> enumNames;
};

/// A component class as the engine sees it: its name, how to make one, which hooks it
/// overrides and its reflected fields (used by content loading, cloning and the state dump).
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  const FieldInfo* field(std::string_view n) const {
    for (const auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Elem = T; };
template <class T> bool acceptsComponent(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
}  // namespace detail

/// The list a component class fills in its static `reflect(Fields<T>&)`: name each field once.
template <class T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info_(info) {}

  /// Declares a field; its kind follows from its C++ type.
  template <class M>
  Fields& add(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    f.kind = kindOf<M>(f);
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// Declares an enum field stored as an int-backed enum, loaded from one of the given names.
  template <class E>
  Fields& addEnum(std::string name, E T::*member, std::vector<std::string> names) {
    static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::Enum;
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    f.enumNames = std::move(names);
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  template <class M>
  static FieldKind kindOf(FieldInfo& f) {
    if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<M, Sprite>) return FieldKind::Sprite;
    else if constexpr (std::is_same_v<M, AudioClip>) return FieldKind::Clip;
    else if constexpr (std::is_same_v<M, Ref<Object>>) return FieldKind::ObjectRef;
    else if constexpr (detail::IsRef<M>::value) {
      f.accepts = &detail::acceptsComponent<typename detail::IsRef<M>::Target>;
      return FieldKind::ComponentRef;
    } else if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Elem;
      if constexpr (std::is_same_v<E, float>) return FieldKind::FloatList;
      else if constexpr (std::is_same_v<E, int>) return FieldKind::IntList;
      else if constexpr (std::is_same_v<E, std::string>) return FieldKind::StringList;
      else if constexpr (std::is_same_v<E, Vec2>) return FieldKind::Vec2List;
      else if constexpr (std::is_same_v<E, Sprite>) return FieldKind::SpriteList;
      else if constexpr (std::is_same_v<E, AudioClip>) return FieldKind::ClipList;
      else if constexpr (std::is_same_v<E, Ref<Object>>) return FieldKind::ObjectRefList;
      else if constexpr (detail::IsRef<E>::value) {
        f.accepts = &detail::acceptsComponent<typename detail::IsRef<E>::Target>;
        return FieldKind::ComponentRefList;
      } else {
        static_assert(sizeof(E) == 0, "this list type cannot be reflected");
      }
    } else {
      static_assert(sizeof(M) == 0, "this field type cannot be reflected");
    }
  }

  TypeInfo& info_;
};

/// Which hooks T overrides: a hook T does not override still has Component's member type.
template <class T>
constexpr std::uint32_t hooksOf() {
  std::uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)> ||
                !std::is_same_v<decltype(&T::onCollisionStay), decltype(&Component::onCollisionStay)>)
    m |= kHookCollision;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)> ||
                !std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>)
    m |= kHookTrigger;
  if constexpr (!std::is_same_v<decltype(&T::onJointBreak), decltype(&Component::onJointBreak)>) m |= kHookJointBreak;
  if constexpr (!std::is_same_v<decltype(&T::onPointerEnter), void (Component::*)()> ||
                !std::is_same_v<decltype(&T::onPointerOver), void (Component::*)()> ||
                !std::is_same_v<decltype(&T::onPointerExit), void (Component::*)()>)
    m |= kHookPointer;
  if constexpr (!std::is_same_v<decltype(&T::start), void (Component::*)()>) m |= kHookStart;
  return m;
}

/// The type information of component class T, built once from T::reflect (if it has one).
/// T's class name is given by T::kTypeName.
template <class T>
const TypeInfo& typeOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = T::kTypeName;
    t.make = [] { return std::unique_ptr<Component>(new T()); };
    t.hooks = hooksOf<T>();
    if constexpr (requires(Fields<T>& f) { T::reflect(f); }) {
      Fields<T> f(t);
      T::reflect(f);
    }
    return t;
  }();
  return info;
}

/// Name -> type table for content loading. Each subsystem registers its classes once.
class TypeRegistry {
 public:
  /// Adds T (by T::kTypeName); adding the same class twice is harmless.
  template <class T>
  static void add() { addType(typeOf<T>()); }
  static void addType(const TypeInfo& t);
  /// The type of that name, or nullptr.
  static const TypeInfo* find(std::string_view name);
};

/// Loads, copies and dumps reflected fields.
namespace reflect {

/// Resolves a reference written in content ("@template", "#path", "%scene object") to an
/// object; returns nullptr and fills `error` when it dangles.
using ObjectResolver = std::function<Object*(const std::string& text, std::string& error)>;

/// Sets field f of c from JSON; false with a message in `error` when the value does not fit.
bool load(Component& c, const FieldInfo& f, const nlohmann::json& value, const ObjectResolver& resolve,
          std::string& error);
/// Copies every reflected field from src to dst (same class), mapping references through `remap`
/// (which returns the object a reference should point to in the copy).
void copyFields(Component& dst, const Component& src, const std::function<Object*(Object*)>& remap);
/// Writes every reflected field of c as JSON (references as object paths).
nlohmann::json dump(const Component& c);

}  // namespace reflect
}  // namespace sb
