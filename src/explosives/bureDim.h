#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}

/// A smoke puff: takes a random size, drifts upward and vanishes after 2 s.
class bureDim : public sb::Component {
 public:
  static constexpr const char* kTypeName = "bureDim";
  static void reflect(sb::Fields<bureDim>& f);

  static constexpr float kLifetime = 2;
  static constexpr float kMinScale = 0.25f;
  static constexpr float kMaxScale = 0.6f;
  /// Rise in world units per game second (0.01 a frame at 60 frames a second).
  static constexpr float kRiseSpeed = 0.6f;

  /// Age in seconds.
  float timerCount = 0;
  /// Size, drawn once before the first frame.
  float scale = 0;

  void start() override;
  void update() override;
};
