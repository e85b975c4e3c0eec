/*
 * Turns a background number, counted from 1, into a button tint and into which background object
 * is active.
 */
#include "sandbox/Backgrounds.h"

#include "platform/core/Object.h"
#include "platform/ui/UiImage.h"
#include "sandbox/display.h"

namespace sandbox {

sb::Color backgroundColour(int bg) {
  switch (bg) {
    case 1: return {0.06603771f, 0.06603771f, 0.06603771f, 1};
    case 2: return {0.3015308f, 0.8301887f, 0.7526523f, 1};
    case 3: return {0.2431373f, 0.282353f, 0.4156863f, 1};
    default: return {1, 1, 1, 1};
  }
}

bool applyBackground(display& d, int bg, sb::Object* button) {
  if (bg < 1 || bg > 3) return false;
  if (button)
    if (auto* image = button->get<sb::UiImage>()) image->tint = backgroundColour(bg);
  // The list counts from 0, so bg 2 keeps index 1 active and switches 0 and 2 off; empty entries
  // are skipped.
  for (std::size_t i = 0; i < d.bgs.size() && i < 3; ++i)
    if (sb::Object* o = d.bgs[i].get()) o->setActive(static_cast<int>(i) == bg - 1);
  return true;
}

}  // namespace sandbox
