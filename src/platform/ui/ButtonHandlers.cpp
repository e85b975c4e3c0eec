/*
 * Keeps one process-wide table of button handlers, filled by registration and searched by content
 * name. Lookups hand out pointers into the table, so they hold while entries are added but dangle
 * after clear().
 */
#include "platform/ui/ButtonHandlers.h"

#include <deque>

namespace sb {

namespace {
// A deque keeps entries where they are as more are added.
std::deque<ButtonHandlers::Entry>& table() {
  static std::deque<ButtonHandlers::Entry> t;
  return t;
}
}  // namespace

void ButtonHandlers::addEntry(Entry entry) {
  // The first registration of a class and handler pair wins; a later one is dropped, even with
  // another invoke.
  for (const Entry& e : table())
    if (e.className == entry.className && e.handler == entry.handler) return;
  table().push_back(std::move(entry));
}

std::vector<const ButtonHandlers::Entry*> ButtonHandlers::find(std::string_view name) {
  std::string_view cls;
  std::string_view handler = name;
  // "display.onClickZoomIn" splits at the first dot into class and handler; without a dot cls
  // stays empty and matches every class.
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    cls = name.substr(0, dot);
    handler = name.substr(dot + 1);
  }
  std::vector<const Entry*> out;
  for (const Entry& e : table())
    if (e.handler == handler && (cls.empty() || e.className == cls)) out.push_back(&e);
  return out;
}

void ButtonHandlers::clear() { table().clear(); }

}  // namespace sb
