#pragma once
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldOps.h"

namespace sb {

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
  /// Calls the handler on a component of the class the handler was declared for.
  std::function<void(Component&)> invoke;
};

/// A component class as the engine sees it: its name, how to make one, which hooks it
/// overrides, its reflected fields (used by content loading, cloning and the state dump) and
/// its button handlers.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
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
/// each button handler once.
template <class T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info_(info) {}

  /// Declares a field; how it loads, copies and dumps follows from its C++ type (FieldCodec).
  template <class M>
  Fields& add(std::string name, M T::*member) {
    static_assert(!std::is_enum_v<M>, "declare an enum field with addEnum and the names of its values");
    return push(std::move(name), std::make_shared<detail::MemberField<T, M>>(member));
  }
  /// Declares an enum field, loaded from one of the given names (value 0, 1, 2, ... in order).
  template <class E>
  Fields& addEnum(std::string name, E T::*member, std::vector<std::string> names) {
    static_assert(std::is_enum_v<E>);
    return push(std::move(name), std::make_shared<detail::EnumField<T, E>>(member, std::move(names)));
  }
  /// Declares a field that T keeps elsewhere (in a part it owns) under a name content, saves and
  /// the dump already use: `get(const T&)` reads it (by value or const reference) and
  /// `set(T&, M)` writes it. It loads, copies and dumps as a member of type M would.
  template <class M, class Get, class Set>
  Fields& accessor(std::string name, Get get, Set set) {
    static_assert(std::is_invocable_r_v<const M&, const Get&, const T&>, "get reads the value from a const T&");
    static_assert(std::is_invocable_v<const Set&, T&, M>, "set writes the value into a T&");
    return push(std::move(name), std::make_shared<detail::AccessorField<T, M, Get, Set>>(std::move(get), std::move(set)));
  }
  /// Bounds every number of the field declared last (a Vec2's both coordinates, each element of
  /// a list): content outside [lo, hi] is an error and the field keeps what it had. Physics
  /// values declare the range their engine can take, so bad content is caught at load.
  Fields& range(double lo, double hi) {
    assert(!info_.fields.empty() && lo <= hi && "range follows the field it bounds");
    FieldInfo& f = info_.fields.back();
    f.ranged = true;
    f.lo = lo;
    f.hi = hi;
    return *this;
  }
  /// Declares a public handler a button in content may name ("OnClickPlay").
  Fields& handler(std::string name, void (T::*method)()) {
    assert(!info_.handler(name) && "a handler is declared once");
    info_.handlers.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

 private:
  Fields& push(std::string name, std::shared_ptr<const FieldOps> ops) {
    assert(!info_.field(name) && "a field is declared once");
    info_.fields.push_back({std::move(name), std::move(ops)});
    return *this;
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

/// Loads, copies and dumps reflected fields.
namespace reflect {

/// False with a message in `error` when a number in `value` is past what a float holds or
/// outside the field's declared range. The loader asks before it reads a value.
bool checkRange(const FieldInfo& f, const nlohmann::json& value, std::string& error);
/// Sets field f of c from JSON; false with a message in `error` when the value does not fit
/// (the field then keeps its value).
bool load(Component& c, const FieldInfo& f, const nlohmann::json& value, const ObjectResolver& resolve,
          std::string& error);
/// Copies every reflected field from src to dst (same class), mapping references through `remap`.
void copyFields(Component& dst, const Component& src, const Remap& remap);
/// Writes every reflected field of c as JSON (references as object paths).
nlohmann::json dump(const Component& c);

}  // namespace reflect
}  // namespace sb
