#pragma once
#include <functional>
#include <string_view>

class display;
namespace sb {
class Object;
}

namespace explosives {

/// The registration table consulted at every press start: an item whose own name has a row
/// becomes its global button's target in display, the button is shown, and the row's extra
/// action runs. A name without a row registers nothing.
void registerPressed(display& d, sb::Object& pressed);

/// Lets a later subsystem attach the extra action of a row (a switch button's picture, a press
/// counter) without this table knowing its component classes. Replaces an earlier one.
void setRegistrationExtra(std::string_view copyName, std::function<void(display&, sb::Object&)> extra);

}  // namespace explosives
