#pragma once
#include "platform/core/Component.h"

/// Marks a firecracker item. It does nothing by itself: a firecracker goes off only through
/// its global button, which finds it by its copy name.
class Petarda : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Petarda";
};
