#include "sandbox/PressRegistration.h"

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "sandbox/display.h"

namespace sandbox {
namespace {

// In the order the rows were added; a press looks its name up here, so a handful of rows
// is a short scan.
std::vector<PressRow>& rows() {
  static std::vector<PressRow> table;
  return table;
}

}  // namespace

void addPressRow(PressRow row) {
  auto& table = rows();
  auto same = std::find_if(table.begin(), table.end(), [&](const PressRow& r) { return r.name == row.name; });
  if (same != table.end()) *same = std::move(row);
  else table.push_back(std::move(row));
}

void removePressRow(std::string_view name) {
  auto& table = rows();
  table.erase(std::remove_if(table.begin(), table.end(), [&](const PressRow& r) { return r.name == name; }),
              table.end());
}

void registerPressed(display& d, sb::Object& pressed) {
  for (const PressRow& row : rows()) {
    if (pressed.name() != row.name) continue;
    if (row.target) d.*row.target = &pressed;
    if (row.extra) row.extra(d, pressed);
    if (row.button)
      if (sb::Object* button = (d.*row.button).get()) button->setActive(true);
    return;
  }
}

}  // namespace sandbox
