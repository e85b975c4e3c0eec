#include "sandbox/PressRegistration.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "sandbox/display.h"

namespace sandbox {

void PressRows::add(PressRow row) {
  auto same = std::find_if(rows_.begin(), rows_.end(), [&](const PressRow& r) { return r.name == row.name; });
  if (same != rows_.end()) *same = std::move(row);
  else rows_.push_back(std::move(row));
}

const PressRow* PressRows::find(std::string_view name) const {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const PressRow& r) { return r.name == name; });
  return it == rows_.end() ? nullptr : &*it;
}

void PressRows::registerPressed(display& d, sb::Object& pressed) const {
  const PressRow* row = find(pressed.name());
  if (!row) return;
  if (row->button) d.buttons.target(*row->button) = &pressed;
  if (row->extra) row->extra(d, pressed);
  if (row->button) d.buttons.show(*row->button);
}

void registerPressed(display& d, sb::Object& pressed) {
  if (const PressRows* rows = d.scene().service<PressRows>()) rows->registerPressed(d, pressed);
}

}  // namespace sandbox
