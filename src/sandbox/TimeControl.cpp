#include "sandbox/TimeControl.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Label.h"

void TimeControl::reflect(sb::Fields<TimeControl>& f) {
  f.add("label", &TimeControl::label).add("pausedMark", &TimeControl::pausedMark);
  f.add("typingPanels", &TimeControl::typingPanels);
  f.handler("onTimeClick", &TimeControl::onTimeClick);
}

void TimeControl::start() { show(); }

void TimeControl::update() {
  const bool typing = std::any_of(typingPanels.begin(), typingPanels.end(),
                                  [](const sb::Ref<sb::Object>& p) { return p && p->activeInHierarchy(); });
  if (!typing) {
    const sb::Input& input = scene().system<sb::InputSystem>().input();
    if (input.keyDown(sb::Key::Space)) togglePause();
    if (input.keyDown(sb::Key::Period)) step();
    if (input.keyDown(sb::Key::Minus) || input.keyDown(sb::Key::KeypadMinus)) slower();
    if (input.keyDown(sb::Key::Equals) || input.keyDown(sb::Key::KeypadPlus)) faster();
  }
  show();
}

// One button walks the cycle 1x, 2x, 0.25x, paused and back to 1x. Leaving the pause here resets
// the speed, whereas togglePause() keeps it.
void TimeControl::onTimeClick() {
  sb::Time& t = scene().time();
  if (t.paused()) {
    t.setPaused(false);
    t.setPlayerScale(kNormal);
  } else if (t.playerScale() == kNormal) {
    t.setPlayerScale(kFast);
  } else if (t.playerScale() == kFast) {
    t.setPlayerScale(kSlow);
  } else {
    t.setPaused(true);
  }
  show();
}

void TimeControl::togglePause() {
  sb::Time& t = scene().time();
  t.setPaused(!t.paused());
  show();
}

void TimeControl::step() {
  // Period on a running game stops it first, so a blast can be caught and then stepped.
  sb::Time& t = scene().time();
  if (!t.paused()) t.setPaused(true);
  else t.requestStep();
  show();
}

void TimeControl::slower() {
  sb::Time& t = scene().time();
  // Goes down one stage at a time: from fast to normal, and from normal or below to slow. faster()
  // mirrors this.
  t.setPlayerScale(t.playerScale() > kNormal ? kNormal : kSlow);
  show();
}

void TimeControl::faster() {
  sb::Time& t = scene().time();
  t.setPlayerScale(t.playerScale() < kNormal ? kNormal : kFast);
  show();
}

const char* TimeControl::stateText() const {
  const sb::Time& t = scene().time();
  // Tested first because the player's scale keeps its value during a pause.
  if (t.paused()) return "Paused";
  if (t.playerScale() < kNormal) return "0.25x";
  if (t.playerScale() > kNormal) return "2x";
  return "1x";
}

const char* TimeControl::buttonText() const {
  // The state is said once: the mark says it while paused.
  if (scene().time().paused() && pausedMark) return "";
  return stateText();
}

void TimeControl::show() {
  if (sb::Label* l = label.get()) l->text = buttonText();
  if (sb::Object* mark = pausedMark.get())
    if (mark->activeSelf() != scene().time().paused()) mark->setActive(scene().time().paused());
}
