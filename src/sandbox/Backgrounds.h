#pragma once
#include "platform/core/Math.h"

class display;
namespace sb {
class Object;
}

namespace sandbox {

/// The tint of the background button for a stored "bg" value (1 to 3).
sb::Color backgroundColour(int bg);
/// Shows background bg (1 to 3) and tints the background button; any other value changes
/// nothing and returns false.
bool applyBackground(display& d, int bg, sb::Object* button);

}  // namespace sandbox
