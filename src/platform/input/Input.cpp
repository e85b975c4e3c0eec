#include "platform/input/Input.h"

#include <algorithm>

namespace sb {

// The pointer leads into touches_, which the next beginFrame() erases from and appends to, so use
// it within the frame and don't store it.
const Touch* Input::touch(int i) const {
  return i >= 0 && i < touchCount() ? &touches_[static_cast<std::size_t>(i)] : nullptr;
}

// ---- the frame ------------------------------------------------------------------------------

void Input::beginFrame() {
  down_ = pDown_;
  up_ = pUp_;
  upFirst_ = pUp_ && pDown_ && pUpFirst_;
  held_ = pSource_ != Source::None;
  position_ = pPosition_;
  downPos_ = pDownPos_;
  upPos_ = pUpPos_;
  hasPointer_ = pHasPointer_;
  primaryTouch_ = pPrimaryTouch_;
  pDown_ = pUp_ = pUpFirst_ = false;

  mousePos_ = pMousePos_;
  text_ = std::move(pText_);
  pText_.clear();
  events_ = std::move(pEvents_);
  pEvents_.clear();
  dropped_ = std::move(pDropped_);
  pDropped_.clear();
  mouseDown_ = pMouseDown_;
  mouseUp_ = pMouseUp_;
  mouseHeld_ = pMouseHeld_;
  pMouseDown_.reset();
  pMouseUp_.reset();

  keyDown_ = pKeyDown_;
  keyUp_ = pKeyUp_;
  keyHeld_ = pKeyHeld_;
  pKeyDown_.reset();
  pKeyUp_.reset();

  wheel_ = pWheel_;
  pWheel_ = 0;

  applyTouches();
}

void Input::applyTouches() {
  // Last frame's ended and cancelled touches are gone now; the rest stand still unless an
  // event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  // These go before the queue is replayed, so an id that ended
                                  // last frame can begin again as a new touch.
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

  auto find = [this](std::int64_t id) -> Touch* {
    for (Touch& t : touches_)
      if (t.id == id) return &t;
    return nullptr;
  };
  // A finger that began and lifted between two frames still shows Began for one frame; its
  // end (and anything after it) waits for the next frame.
  std::vector<QueuedTouch> later;
  std::vector<std::int64_t> deferred;
  for (const QueuedTouch& e : touchQueue_) {
    // Once one event of a finger is put off, its later ones follow it, which keeps that finger's
    // events in order.
    if (std::find(deferred.begin(), deferred.end(), e.id) != deferred.end()) {
      later.push_back(e);
      continue;
    }
    Touch* t = find(e.id);
    switch (e.event) {
      case TouchEvent::Begin:
        if (!t) {
          touches_.push_back(Touch{e.id, e.position, TouchPhase::Began, e.primary});
        } else if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) {
          // The same id came back before its end was seen: the new touch starts next frame.
          deferred.push_back(e.id);
          later.push_back(e);
        } else {
          t->position = e.position;
          // A move in the frame a touch begins updates the position but leaves Began showing.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case TouchEvent::Move:
        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled) {
          t->position = e.position;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case TouchEvent::End:
      case TouchEvent::Cancel:
        if (!t) break;
        // With Begin and End both queued, this frame shows Began, the next Ended, and the one
        // after drops the touch.
        if (t->phase == TouchPhase::Began) {
          deferred.push_back(e.id);
          later.push_back(e);
        } else {
          t->phase = e.event == TouchEvent::End ? TouchPhase::Ended : TouchPhase::Cancelled;
        }
        break;
    }
  }
  touchQueue_ = std::move(later);
}

// ---- the primary pointer --------------------------------------------------------------------

void Input::primaryPress(Vec2 at, Source source) {
  if (pSource_ != Source::None) return;  // the other device holds it
  pSource_ = source;
  pDown_ = true;
  pDownPos_ = at;
  pPosition_ = at;
  pPrimaryTouch_ = source == Source::Touch;
}

void Input::primaryRelease(Vec2 at) {
  if (pSource_ == Source::None) return;
  // No pending down means this release ends a press from an earlier frame, so a down that follows
  // comes second.
  if (!pDown_) pUpFirst_ = true;
  pSource_ = Source::None;
  pUp_ = true;
  pUpPos_ = at;
  pPosition_ = at;
}

// ---- mouse ----------------------------------------------------------------------------------

void Input::pointerDown(Vec2 screen) {
  mouseMove(screen);
  mouseButton(MouseButton::Left, true);
}

void Input::pointerMove(Vec2 screen) { mouseMove(screen); }

void Input::pointerUp(Vec2 screen) {
  mouseMove(screen);
  mouseButton(MouseButton::Left, false);
}

void Input::mouseMove(Vec2 screen) {
  pMousePos_ = screen;
  pHasPointer_ = true;
  // The mouse position is still recorded while a finger holds the pointer, but must not drag it.
  if (pSource_ != Source::Touch) pPosition_ = screen;
}

void Input::mouseButton(MouseButton button, bool down) {
  const std::size_t b = bit(button);
  // Only a change of state counts, so a repeated down makes no second edge; the range check comes
  // first because test() throws on a bad index.
  if (b >= pMouseHeld_.size() || pMouseHeld_.test(b) == down) return;
  pMouseHeld_.set(b, down);
  (down ? pMouseDown_ : pMouseUp_).set(b);
  if (button != MouseButton::Left) return;
  if (down) primaryPress(pMousePos_, Source::Mouse);
  else if (pSource_ == Source::Mouse) primaryRelease(pMousePos_);
}

void Input::mouseLeft() {
  // While the mouse holds the pointer it still drags outside the window.
  if (pSource_ != Source::Mouse) pHasPointer_ = false;
}

// ---- touches --------------------------------------------------------------------------------

bool Input::fingerLive(std::int64_t id) const {
  return std::find(pFingers_.begin(), pFingers_.end(), id) != pFingers_.end();
}

void Input::touchBegin(std::int64_t id, Vec2 screen) {
  if (fingerLive(id)) {
    touchMove(id, screen);
    return;
  }
  pFingers_.push_back(id);
  // Read before primaryPress() changes the holder. A finger that lands while another holds the
  // pointer stays non-primary, even after the first one lifts.
  const bool primary = pSource_ == Source::None;
  touchQueue_.push_back({TouchEvent::Begin, id, screen, primary});
  pHasPointer_ = true;
  if (primary) {
    pTouchId_ = id;
    primaryPress(screen, Source::Touch);
  }
}

void Input::touchMove(std::int64_t id, Vec2 screen) {
  if (!fingerLive(id)) return;
  touchQueue_.push_back({TouchEvent::Move, id, screen});
  if (pSource_ == Source::Touch && pTouchId_ == id) pPosition_ = screen;
}

void Input::touchEnd(std::int64_t id) {
  if (!fingerLive(id)) return;
  pFingers_.erase(std::find(pFingers_.begin(), pFingers_.end(), id));
  touchQueue_.push_back({TouchEvent::End, id, {}});
  // A lift brings no position, so the press ends where the finger was last fed.
  if (pSource_ == Source::Touch && pTouchId_ == id) primaryRelease(pPosition_);
}

void Input::touchCancel(std::int64_t id) {
  if (!fingerLive(id)) return;
  pFingers_.erase(std::find(pFingers_.begin(), pFingers_.end(), id));
  touchQueue_.push_back({TouchEvent::Cancel, id, {}});
  // A cancelled finger must not leave the primary pointer held for ever.
  if (pSource_ == Source::Touch && pTouchId_ == id) primaryRelease(pPosition_);
}

// ---- keys, wheel ----------------------------------------------------------------------------

void Input::key(Key k, bool down) {
  const std::size_t b = bit(k);
  if (b >= pKeyHeld_.size() || pKeyHeld_.test(b) == down) return;
  pKeyHeld_.set(b, down);
  (down ? pKeyDown_ : pKeyUp_).set(b);
  if (down) pEvents_.push_back({KeyEvent::Kind::Press, k, false, {}});
}

void Input::keyRepeat(Key k) {
  const std::size_t b = bit(k);
  if (b >= pKeyHeld_.size()) return;
  if (!pKeyHeld_.test(b)) {
    key(k, true);
    return;
  }
  pEvents_.push_back({KeyEvent::Kind::Press, k, true, {}});
}

void Input::typeText(const std::string& text) {
  if (text.empty()) return;
  pText_ += text;
  pEvents_.push_back({KeyEvent::Kind::Text, Key::Count, false, text});
}

void Input::dropFile(const std::string& path) {
  if (!path.empty()) pDropped_.push_back(path);
}

void Input::wheel(float steps) { pWheel_ += steps; }

void Input::releaseAll() {
  for (std::size_t b = 0; b < pMouseHeld_.size(); ++b)
    if (pMouseHeld_.test(b)) mouseButton(static_cast<MouseButton>(b), false);
  for (std::size_t k = 0; k < pKeyHeld_.size(); ++k)
    if (pKeyHeld_.test(k)) key(static_cast<Key>(k), false);
  // touchCancel() erases from pFingers_, so the loop walks a copy.
  const auto fingers = pFingers_;
  for (std::int64_t id : fingers) touchCancel(id);
}

}  // namespace sb
