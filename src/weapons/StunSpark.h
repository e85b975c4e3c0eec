#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}

/// The stun gun's spark: shown where it was spawned, then gone after `life` game seconds.
class StunSpark : public sb::Component {
 public:
  static constexpr const char* kTypeName = "StunSpark";
  static void reflect(sb::Fields<StunSpark>& f);

  /// Game seconds the spark stays.
  float life = 0.3f;

  void update() override;

 private:
  float age = 0;
};
