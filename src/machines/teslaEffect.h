#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}

/// A tesla spark: seen for about 0.1 s of game time, then gone.
class teslaEffect : public sb::Component {
 public:
  static constexpr const char* kTypeName = "teslaEffect";
  static void reflect(sb::Fields<teslaEffect>& f);

  /// Seconds since the spark appeared.
  float timer = 0;

  void update() override;
};
