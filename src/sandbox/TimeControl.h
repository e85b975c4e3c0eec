#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Label;
class Object;
template <class T> class Fields;
}  // namespace sb

/// The player's hold on time, on the main camera: pause (Space), one step while paused
/// (period), slower and faster (minus and equals), and the small on-screen control that cycles
/// normal, fast, slow and paused. It only multiplies the game's own time scale, so slow motion
/// and its recovery run inside it untouched.
class TimeControl : public sb::Component {
 public:
  static constexpr const char* kTypeName = "TimeControl";
  static void reflect(sb::Fields<TimeControl>& f);

  static constexpr float kSlow = 0.25f;
  static constexpr float kNormal = 1;
  static constexpr float kFast = 2;

  /// The on-screen control's label, showing the state.
  sb::Ref<sb::Label> label;
  /// Shown while paused, over the control (it takes no taps, so a tap on it goes on).
  sb::Ref<sb::Object> pausedMark;
  /// While one of these is open (the things list, the saves panel with its export name)
  /// typed keys belong to it, not to time.
  std::vector<sb::Ref<sb::Object>> typingPanels;

  void start() override;
  void update() override;

  /// The on-screen control: normal, fast, slow, paused, and round again.
  void onTimeClick();
  void togglePause();
  void step();
  /// One speed slower or faster (slow, normal, fast); leaves a pause as it is.
  void slower();
  void faster();
  /// The current state's name: "1x", "2x", "0.25x" or "Paused".
  const char* stateText() const;
  /// What the control's label shows: the speed; while paused nothing when the mark (which
  /// lies over the control) says it, else "Paused".
  const char* buttonText() const;

 private:
  void show();
};
