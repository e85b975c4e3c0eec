#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldOps.h"
#include "platform/core/TypeInfo.h"

// What a component class's `reflect` needs: the members of Fields<T>, which make each field's
// typed operations from its C++ type (FieldOps.h, FieldCodec.h). Include this in the .cpp that
// defines reflect, never in a header, so the codec stays out of everything else.

namespace sb {

template <class T>
template <class M>
Fields<T>& Fields<T>::add(std::string name, M T::*member) {
  static_assert(!std::is_enum_v<M>, "declare an enum field with addEnum and the names of its values");
  return push(std::move(name), std::make_shared<detail::MemberField<T, M>>(member));
}

template <class T>
template <class E>
Fields<T>& Fields<T>::addEnum(std::string name, E T::*member, std::vector<std::string> names) {
  static_assert(std::is_enum_v<E>);
  return push(std::move(name), std::make_shared<detail::EnumField<T, E>>(member, std::move(names)));
}

template <class T>
template <class M, class Get, class Set>
Fields<T>& Fields<T>::accessor(std::string name, Get get, Set set) {
  static_assert(std::is_invocable_r_v<const M&, const Get&, const T&>, "get reads the value from a const T&");
  static_assert(std::is_invocable_v<const Set&, T&, M>, "set writes the value into a T&");
  return push(std::move(name), std::make_shared<detail::AccessorField<T, M, Get, Set>>(std::move(get), std::move(set)));
}

template <class T>
Fields<T>& Fields<T>::range(double lo, double hi) {
  assert(!info_.fields.empty() && lo <= hi && "range follows the field it bounds");
  FieldInfo& f = info_.fields.back();
  f.ranged = true;
  f.lo = lo;
  f.hi = hi;
  return *this;
}

template <class T>
Fields<T>& Fields<T>::handler(std::string name, void (T::*method)()) {
  static_assert(std::is_base_of_v<Component, T>);
  assert(!info_.handler(name) && "a handler is declared once");
  // T derives from Component without a virtual base, so its member converts to Component's and
  // calls it on T's own part of any T.
  info_.handlers.push_back({std::move(name), static_cast<void (Component::*)()>(method)});
  return *this;
}

template <class T>
Fields<T>& Fields<T>::push(std::string name, std::shared_ptr<const FieldOps> ops) {
  assert(!info_.field(name) && "a field is declared once");
  info_.fields.push_back({std::move(name), std::move(ops)});
  return *this;
}

}  // namespace sb
