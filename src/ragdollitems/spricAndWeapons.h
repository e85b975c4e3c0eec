#pragma once
#include "platform/core/Component.h"

/// A marker that content may put on an item; it has no fields and does nothing. It is known to
/// the loader so that templates naming it load.
class spricAndWeapons : public sb::Component {
 public:
  static constexpr const char* kTypeName = "spricAndWeapons";
};
