#pragma once
#include <type_traits>

#include "platform/core/Handle.h"

namespace sb {

class Object;
class Component;

/// The untyped part of every Ref: what field reflection reads and writes.
class RefBase {
 public:
  /// The handle this Ref holds (may be stale).
  Handle handle() const { return handle_; }

 protected:
  Handle handle_;
  friend struct RefAccess;
};

/// Lets the reflection code set a Ref's handle after checking the target's type itself.
struct RefAccess {
  static void set(RefBase& r, Handle h) { r.handle_ = h; }
};

/// A handle to an Object or a Component that reads as none once its target is destroyed.
/// The only way to keep an engine thing beyond one call.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Refers to a live thing (or to none when p is nullptr).
  Ref(T* p) {  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
    if (p) handle_ = p->handle();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
    T* p = other.get();
    if (p) handle_ = other.handle();
  }

  /// The target, or nullptr when none or destroyed.
  T* get() const {
    if constexpr (std::is_same_v<T, Object>) {
      return static_cast<Object*>(Registry::resolve(handle_, HandleKind::Object));
    } else {
      auto* c = static_cast<Component*>(Registry::resolve(handle_, HandleKind::Component));
      return static_cast<T*>(c);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  /// True while the target lives.
  explicit operator bool() const { return get() != nullptr; }
  /// Two Refs are equal when they name the same thing (two dead Refs of different things differ).
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return get() == p; }
};

}  // namespace sb
