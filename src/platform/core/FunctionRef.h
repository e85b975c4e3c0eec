#pragma once
#include <type_traits>
#include <utility>

namespace sb {

template <class Signature>
class FunctionRef;

/// A callable borrowed for the length of one call: it neither copies nor owns what it calls, so
/// it costs no allocation and needs none of <functional> (which every component's .cpp would
/// otherwise parse). Pass a lambda straight to the call, or name the lambda first: a FunctionRef
/// made from a temporary lambda on a line of its own refers to nothing once that line ends.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  /// Refers to nothing; test with `if (ref)` before calling one that may be empty.
  FunctionRef() = default;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  FunctionRef(F&& f) {  // NOLINT(google-explicit-constructor): stands in for the callable
    using Fn = std::remove_reference_t<F>;
    if constexpr (std::is_function_v<Fn> || std::is_pointer_v<std::remove_cv_t<Fn>>) {
      R (*fn)(Args...) = f;
      if (!fn) return;
      target_.fn = reinterpret_cast<void (*)()>(fn);
      call_ = [](Target t, Args... args) -> R {
        return reinterpret_cast<R (*)(Args...)>(t.fn)(std::forward<Args>(args)...);
      };
    } else {
      target_.obj = const_cast<void*>(static_cast<const void*>(__builtin_addressof(f)));
      call_ = [](Target t, Args... args) -> R { return (*static_cast<Fn*>(t.obj))(std::forward<Args>(args)...); };
    }
  }

  R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  // A function is called through its own pointer: a function pointer need not fit a void*.
  union Target {
    void* obj = nullptr;
    void (*fn)();
  };
  Target target_;
  R (*call_)(Target, Args...) = nullptr;
};

}  // namespace sb
