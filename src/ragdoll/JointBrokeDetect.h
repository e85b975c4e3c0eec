#pragma once
#include "platform/core/Component.h"

namespace sb {
class Joint;
}

/// Sits on a body part whose joint may break: tells the ragdoll on the part's parent.
class JointBrokeDetect : public sb::Component {
 public:
  static constexpr const char* kTypeName = "JointBrokeDetect";

  /// Passes the break on to the parent's ragdoll controller.
  void onJointBreak(sb::Joint& joint) override;
};
