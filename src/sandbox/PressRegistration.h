#pragma once
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

class display;
namespace sb {
class Object;
}

namespace sandbox {

/// One row of the press registration table. Pressing an object whose own name is `name` stores
/// it in display's `target` field and shows the button object in display's `button` field;
/// `extra`, when given, runs after the target is stored and before the button is shown. A row
/// without a target is a press counter: only its extra runs.
struct PressRow {
  std::string name;
  sb::Ref<sb::Object> display::*target = nullptr;
  sb::Ref<sb::Object> display::*button = nullptr;
  void (*extra)(display&, sb::Object&) = nullptr;
};

/// Puts a row in the table, replacing the row of the same name, so registering twice is
/// harmless. The folder that owns an item's button adds its rows from its registration call;
/// the sandbox itself names no item.
void addPressRow(PressRow row);
/// Takes a row out of the table (for tests that add rows of their own).
void removePressRow(std::string_view name);

/// The registration consulted at every press start: the row of the pressed object's own name
/// applies; a name without a row registers nothing.
void registerPressed(display& d, sb::Object& pressed);

}  // namespace sandbox
