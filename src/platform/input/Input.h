#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace sb {

/// Where a touch is in its life. A touch is Began in the frame it appears, then Moved or
/// Stationary, then Ended (lifted) or Cancelled (taken away by the system) for one frame, and
/// gone in the frame after.
enum class TouchPhase : int { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen, in screen pixels (origin top-left, y down).
struct Touch {
  std::int64_t id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  /// True for the finger that holds the primary pointer (it went down while nothing held it).
  bool primary = false;
};

/// One key press (a held key's repeat included) or one piece of typed text, as it came. Typing
/// reads these in order, so a burst of keys within one frame, or a held Backspace, counts in
/// full where the per-frame key flags would see one press.
struct KeyEvent {
  enum class Kind : int { Press, Text };
  Kind kind = Kind::Press;
  Key key = Key::Count;  ///< Press: the key
  bool repeat = false;   ///< Press: the system repeating a held key
  std::string text;      ///< Text: UTF-8
};

/// Mouse buttons by the numbers the game uses: 0 is the primary button.
enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

/// The program's pointer, touch, wheel and key state. Devices (the SDL adapter) and scripts
/// (the headless runner, tests) feed events at any time; beginFrame() turns what arrived since
/// the last call into this frame's state, so "went down this frame" means exactly "arrived
/// before this frame began and after the previous one did". The scene's InputSystem calls
/// beginFrame() at the start of each frame.
///
/// The primary pointer is mouse button 0 or the first touch: whichever goes down while the
/// other is not held owns it until it is released. A second finger never moves it.
class Input {
 public:
  // ---- the frame ----
  /// Latches the events fed since the last call as this frame's state.
  void beginFrame();

  // ---- primary pointer (this frame) ----
  /// The primary pointer went down this frame.
  bool primaryDown() const { return down_; }
  /// The primary pointer went up this frame (a down and an up may both happen in one frame).
  bool primaryUp() const { return up_; }
  /// The primary pointer is down at the end of the events of this frame.
  bool primaryHeld() const { return held_; }
  /// When down and up both happened this frame: true if the up came first (a press that was
  /// held ended, then a new one began).
  bool primaryUpBeforeDown() const { return upFirst_; }
  /// Screen position of the primary pointer (last known; stays where a finger lifted).
  Vec2 primaryPosition() const { return position_; }
  /// Where the primary pointer went down (this frame's down, or the latest one).
  Vec2 primaryDownPosition() const { return downPos_; }
  /// Where the primary pointer went up (this frame's up, or the latest one).
  Vec2 primaryUpPosition() const { return upPos_; }
  /// True once any pointer position is known and the mouse has not left the window since.
  bool hasPointer() const { return hasPointer_; }
  /// True when the current (or last) primary press came from a touch.
  bool primaryIsTouch() const { return primaryTouch_; }

  // ---- touches (this frame) ----
  /// Every touch this frame in the order they began, including those Ended/Cancelled now.
  const std::vector<Touch>& touches() const { return touches_; }
  /// Number of touches this frame.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch i in the order they began, or nullptr when out of range.
  const Touch* touch(int i) const;

  // ---- mouse, wheel, keys (this frame) ----
  /// Last mouse position in screen pixels.
  Vec2 mousePosition() const { return mousePos_; }
  /// The mouse button went down this frame.
  bool mouseButtonDown(MouseButton b) const { return mouseDown_.test(bit(b)); }
  /// The mouse button went up this frame.
  bool mouseButtonUp(MouseButton b) const { return mouseUp_.test(bit(b)); }
  /// The mouse button is held at the end of this frame's events.
  bool mouseButtonHeld(MouseButton b) const { return mouseHeld_.test(bit(b)); }
  /// Wheel steps this frame, positive away from the player (scroll up).
  float wheelDelta() const { return wheel_; }
  /// The key went down this frame.
  bool keyDown(Key k) const { return keyDown_.test(bit(k)); }
  /// The key went up this frame.
  bool keyUp(Key k) const { return keyUp_.test(bit(k)); }
  /// The key is held at the end of this frame's events.
  bool keyHeld(Key k) const { return keyHeld_.test(bit(k)); }
  /// Text the system typed this frame (UTF-8; a phone's screen keyboard, an input method).
  const std::string& typedText() const { return text_; }
  /// This frame's key presses (repeats included) and typed text, in the order they came.
  const std::vector<KeyEvent>& keyEvents() const { return events_; }
  /// Paths of files dropped on the window this frame, in the order they came. They come from
  /// outside the game: whoever opens one treats it as data.
  const std::vector<std::string>& droppedFiles() const { return dropped_; }

  // ---- feeding: scripts, tests and the SDL adapter (positions in screen pixels) ----
  /// Moves the mouse there and presses mouse button 0 (the primary pointer on a desktop).
  void pointerDown(Vec2 screen);
  /// Moves the mouse there.
  void pointerMove(Vec2 screen);
  /// Moves the mouse there and releases mouse button 0.
  void pointerUp(Vec2 screen);
  /// The mouse moved to a screen position.
  void mouseMove(Vec2 screen);
  /// A mouse button went down or up at the current mouse position.
  void mouseButton(MouseButton button, bool down);
  /// The mouse left the window: no pointer position until it moves again.
  void mouseLeft();
  /// A finger touched the screen.
  void touchBegin(std::int64_t id, Vec2 screen);
  /// A finger moved.
  void touchMove(std::int64_t id, Vec2 screen);
  /// A finger lifted.
  void touchEnd(std::int64_t id);
  /// The system took a touch away (a call, a gesture); it still ends a primary press.
  void touchCancel(std::int64_t id);
  /// A key went down or up.
  void key(Key key, bool down);
  /// The system repeats a held key: no new press (keyDown stays false), but a press in
  /// keyEvents(). A key not held counts as going down.
  void keyRepeat(Key key);
  /// The wheel turned by steps (positive away from the player).
  void wheel(float steps);
  /// The system typed text.
  void typeText(const std::string& text);
  /// A file was dropped on the window.
  void dropFile(const std::string& path);
  /// Releases every held button and key and cancels every touch (the window lost focus).
  void releaseAll();

 private:
  enum class TouchEvent { Begin, Move, End, Cancel };
  struct QueuedTouch {
    TouchEvent event;
    std::int64_t id;
    Vec2 position;
    bool primary = false;
  };
  enum class Source { None, Mouse, Touch };

  static std::size_t bit(MouseButton b) { return static_cast<std::size_t>(b); }
  static std::size_t bit(Key k) { return static_cast<std::size_t>(k); }
  void primaryPress(Vec2 at, Source source);
  void primaryRelease(Vec2 at);
  bool fingerLive(std::int64_t id) const;
  void applyTouches();

  // This frame's state, as latched by beginFrame().
  bool down_ = false, up_ = false, held_ = false, upFirst_ = false;
  Vec2 position_, downPos_, upPos_;
  bool hasPointer_ = false;
  bool primaryTouch_ = false;
  std::vector<Touch> touches_;
  Vec2 mousePos_;
  std::bitset<3> mouseDown_, mouseUp_, mouseHeld_;
  float wheel_ = 0;
  std::bitset<kKeyCount> keyDown_, keyUp_, keyHeld_;
  std::string text_, pText_;
  std::vector<KeyEvent> events_, pEvents_;
  std::vector<std::string> dropped_, pDropped_;

  // What arrived since the last beginFrame().
  bool pDown_ = false, pUp_ = false, pUpFirst_ = false;
  Source pSource_ = Source::None;  // who holds the primary pointer now
  std::int64_t pTouchId_ = 0;
  Vec2 pPosition_, pDownPos_, pUpPos_;
  bool pHasPointer_ = false;
  bool pPrimaryTouch_ = false;
  std::vector<QueuedTouch> touchQueue_;
  std::vector<std::int64_t> pFingers_;  // fingers down now, as fed
  Vec2 pMousePos_;
  std::bitset<3> pMouseDown_, pMouseUp_, pMouseHeld_;
  float pWheel_ = 0;
  std::bitset<kKeyCount> pKeyDown_, pKeyUp_, pKeyHeld_;
};

}  // namespace sb
