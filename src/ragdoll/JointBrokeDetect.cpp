/*
 * Forwards a joint break to the stick on the part's direct parent; with no parent or no stick
 * there, the break is ignored.
 */
#include "ragdoll/JointBrokeDetect.h"

#include "platform/core/Object.h"
#include "ragdoll/stick.h"

void JointBrokeDetect::onJointBreak(sb::Joint&) {
  sb::Object* root = object().parent();
  if (stick* s = root ? root->get<stick>() : nullptr) s->BrokeJoint();
}
