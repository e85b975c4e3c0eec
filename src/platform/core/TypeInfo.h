#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

// The component types as the engine sees them, light enough for every header. How a field
// loads, copies and dumps (the codec, JSON) is in Fields.h, which only the .cpp that defines a
// class's reflect includes; loading, copying and dumping whole components is in FieldIO.h.

namespace sb {

class FieldOps;

/// One content-settable field of a component class.
struct FieldInfo {
  std::string name;
  std::shared_ptr<const FieldOps> ops;
  /// Content must keep every number of the field's value inside [lo, hi] (see Fields::range).
  bool ranged = false;
  double lo = 0, hi = 0;
};

/// A public handler of a component class that content may bind a button to by name.
struct HandlerInfo {
  std::string name;
  /// The handler as a member of Component; only ever called on a component of the class it
  /// was declared for (a button binds it through that class's TypeInfo).
  void (Component::*method)() = nullptr;
  void invoke(Component& c) const { (c.*method)(); }
};

/// A component class as the engine sees it: its name, how to make one, which hooks it
/// overrides, its reflected fields (used by content loading, cloning and the state dump) and
/// its button handlers.
struct TypeInfo {
  std::string name;
  std::unique_ptr<Component> (*make)() = nullptr;
  /// True for a component of this class or of a class derived from it.
  bool (*isA)(const Component&) = nullptr;
  std::uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  const FieldInfo* field(std::string_view n) const {
    for (const auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const HandlerInfo* handler(std::string_view n) const {
    for (const auto& h : handlers)
      if (h.name == n) return &h;
    return nullptr;
  }
};

/// The list a component class fills in its static `reflect(Fields<T>&)`: name each field and
/// each button handler once. The members are defined in Fields.h: the .cpp that defines a
/// reflect includes it (a reflect compiled without it fails to link, naming Fields<T>::add).
template <class T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info_(info) {}

  /// Declares a field; how it loads, copies and dumps follows from its C++ type (FieldCodec).
  template <class M>
  Fields& add(std::string name, M T::*member);
  /// Declares an enum field, loaded from one of the given names (value 0, 1, 2, ... in order).
  template <class E>
  Fields& addEnum(std::string name, E T::*member, std::vector<std::string> names);
  /// Declares a field that T keeps elsewhere (in a part it owns) under a name content, saves and
  /// the dump already use: `get(const T&)` reads it (by value or const reference) and
  /// `set(T&, M)` writes it. It loads, copies and dumps as a member of type M would.
  template <class M, class Get, class Set>
  Fields& accessor(std::string name, Get get, Set set);
  /// Bounds every number of the field declared last (a Vec2's both coordinates, each element of
  /// a list): content outside [lo, hi] is an error and the field keeps what it had. Physics
  /// values declare the range their engine can take, so bad content is caught at load.
  Fields& range(double lo, double hi);
  /// Declares a public handler a button in content may name ("OnClickPlay").
  Fields& handler(std::string name, void (T::*method)());

 private:
  Fields& push(std::string name, std::shared_ptr<const FieldOps> ops);
  TypeInfo& info_;
};

namespace detail {
template <class T>
bool isA(const Component& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}
}  // namespace detail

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
    t.isA = &detail::isA<T>;
    t.hooks = hooksOf<T>();
    if constexpr (requires(Fields<T>& f) { T::reflect(f); }) {
      Fields<T> f(t);
      T::reflect(f);
    }
    return t;
  }();
  return info;
}

/// Name -> type table for content loading and button binding. Each subsystem registers its
/// classes once at start-up.
class TypeRegistry {
 public:
  /// Adds T (by T::kTypeName); adding the same class twice is harmless.
  template <class T>
  static void add() { addType(typeOf<T>()); }
  static void addType(const TypeInfo& t);
  /// The type of that name, or nullptr.
  static const TypeInfo* find(std::string_view name);
  /// Every registered type, in the order the names were first registered.
  static const std::vector<const TypeInfo*>& all();
};

}  // namespace sb
