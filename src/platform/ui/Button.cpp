#include "platform/ui/Button.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace sb {

namespace {

std::string pathOf(const Object& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// A handler a content name refers to: the class that declares it and the handler itself.
struct Entry {
  const TypeInfo* type;
  const HandlerInfo* handler;
};

// Every registered handler a content name refers to ("handler" or "Class.handler"), in the
// order the classes were registered.
std::vector<Entry> handlersNamed(std::string_view name) {
  std::string_view cls;
  std::string_view handler = name;
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    cls = name.substr(0, dot);
    handler = name.substr(dot + 1);
  }
  std::vector<Entry> out;
  for (const TypeInfo* t : TypeRegistry::all())
    if (cls.empty() || t->name == cls)
      if (const HandlerInfo* h = t->handler(handler)) out.push_back({t, h});
  return out;
}

std::string classList(const std::vector<Entry>& entries) {
  std::string s;
  for (const auto& e : entries) s += (s.empty() ? "" : " or ") + e.type->name;
  return s;
}

}  // namespace

void Button::reflect(Fields<Button>& f) {
  f.add("target", &Button::target).add("handler", &Button::handler).add("interactable", &Button::interactable);
}

void Button::awake() {
  bound_ = false;
  if (handler.empty()) return;  // a button that only blocks or reports hovering
  const std::string where = "Button on '" + pathOf(object()) + "'";
  const auto entries = handlersNamed(handler);
  if (entries.empty()) {
    logContentError(where + ": no handler named '" + handler + "' is registered; the button does nothing");
    return;
  }
  bound_ = true;
  Object* t = target.get();
  if (!t) {
    logContentError(where + ": handler '" + handler + "' has no target object; the button does nothing until one is set");
    warnedTarget_ = true;
    return;
  }
  for (const auto& e : entries)
    for (const auto& c : t->components())
      if (e.type->isA(*c)) return;
  logContentError(where + ": target '" + pathOf(*t) + "' has no " + classList(entries) + " component for handler '" +
           handler + "'");
  warnedTarget_ = true;
}

bool Button::click() {
  if (!bound_) return false;
  Object* t = target.get();
  if (!t) return false;
  // The first class in registration order that the target has runs, on its first component.
  const auto entries = handlersNamed(handler);
  for (const auto& e : entries)
    for (const auto& c : t->components())
      if (e.type->isA(*c)) {
        e.handler->invoke(*c);
        return true;
      }
  if (!warnedTarget_) {
    warnedTarget_ = true;
    logWarning("Button on '" + pathOf(object()) + "': target '" + pathOf(*t) + "' has no " + classList(entries) +
               " component for handler '" + handler + "'");
  }
  return false;
}

}  // namespace sb
