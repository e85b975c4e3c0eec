#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace sb {

/// The table that lets content bind a button to a game component's public handler by name.
/// Each game class registers its handlers once at start-up:
///   ButtonHandlers::add<display>("onClickZoomIn", &display::onClickZoomIn);
/// Content then names the handler ("onClickZoomIn"), or the class and the handler
/// ("display.onClickZoomIn") when two classes register the same name.
class ButtonHandlers {
 public:
  /// One registered handler: the class it belongs to and how to call it on an object.
  struct Entry {
    std::string className;
    std::string handler;
    /// Calls the handler on the first component of the class on the object; false if none.
    std::function<bool(Object&)> invoke;
  };

  /// Registers T::method under name (T's class name is T::kTypeName); repeats are harmless.
  template <class T>
  static void add(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>);
    addEntry(Entry{T::kTypeName, std::move(name), [method](Object& target) {
                     T* c = target.get<T>();
                     if (!c) return false;
                     (c->*method)();
                     return true;
                   }});
  }
  /// Every entry a content name refers to ("handler" or "Class.handler"), in registration order.
  static std::vector<const Entry*> find(std::string_view name);
  /// Forgets every registration (tests).
  static void clear();

 private:
  static void addEntry(Entry entry);
};

}  // namespace sb
