#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/ButtonHandlers.h"

namespace sb {

namespace {

std::string pathOf(const Object& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::string classList(const std::vector<const ButtonHandlers::Entry*>& entries) {
  std::string s;
  for (const auto* e : entries) s += (s.empty() ? "" : " or ") + e->className;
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
  const auto entries = ButtonHandlers::find(handler);
  if (entries.empty()) {
    logError(where + ": no handler named '" + handler + "' is registered; the button does nothing");
    return;
  }
  bound_ = true;
  Object* t = target.get();
  if (!t) {
    logError(where + ": handler '" + handler + "' has no target object; the button does nothing until one is set");
    warnedTarget_ = true;
    return;
  }
  for (const auto* e : entries)
    for (const auto& c : t->components())
      if (c->type().name == e->className) return;
  logError(where + ": target '" + pathOf(*t) + "' has no " + classList(entries) + " component for handler '" +
           handler + "'");
  warnedTarget_ = true;
}

bool Button::click() {
  if (!bound_) return false;
  Object* t = target.get();
  if (!t) return false;
  const auto entries = ButtonHandlers::find(handler);
  for (const auto* e : entries)
    if (e->invoke(*t)) return true;
  if (!warnedTarget_) {
    warnedTarget_ = true;
    logWarning("Button on '" + pathOf(object()) + "': target '" + pathOf(*t) + "' has no " + classList(entries) +
               " component for handler '" + handler + "'");
  }
  return false;
}

}  // namespace sb
