#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/Handle.h"

namespace sb {

class Object;
class Component;

/// A handle to an Object or a Component that reads as none once its target is destroyed.
/// The only way to keep an engine thing beyond one call. A Ref belongs to the scene of its
/// target and must not be read once that scene is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
  /// Refers to a live thing (or to none when p is nullptr).
  Ref(T* p) {  // NOLINT(google-explicit-constructor)
    if (p) handle_ = p->handle();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
    if (other.get()) handle_ = other.handle();
  }

  /// The handle this Ref holds (may be stale).
  Handle handle() const { return handle_; }

  /// The target, or nullptr when none or destroyed.
  T* get() const {
    if constexpr (std::is_same_v<T, Object>) {
      return static_cast<Object*>(handle_.resolve(HandleKind::Object));
    } else {
      return static_cast<T*>(static_cast<Component*>(handle_.resolve(HandleKind::Component)));
    }
  }
  /// The target, which must live: reaching through a dead Ref is a mistake in the caller, so
  /// debug builds stop here rather than crash somewhere later (check with `if (ref)` first).
  T* operator->() const {
    T* p = get();
    assert(p && "Ref dereferenced while its target is none or destroyed");
    return p;
  }
  T& operator*() const {
    T* p = get();
    assert(p && "Ref dereferenced while its target is none or destroyed");
    return *p;
  }
  /// True while the target lives.
  explicit operator bool() const { return get() != nullptr; }
  /// Two Refs are equal when they name the same thing (two dead Refs of different things differ).
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  Handle handle_;
};

}  // namespace sb
