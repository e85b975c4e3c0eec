#include "machines/Auto.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "vocab/Vocabulary.h"

void Auto::reflect(sb::Fields<Auto>& f) { f.add("go", &Auto::go).add("timer", &Auto::timer); }

void Auto::update() {
  if (!go) return;
  timer += scene().time().deltaTime();
  if (timer > kDriveTime) {
    go = false;
    timer = 0;
  }
  // The last frame of the drive still pushes.
  const float push = object().name() == vocab::kBuldozer1Clone ? kBulldozerPush : kBusPush;
  if (auto* body = object().get<sb::RigidBody>()) body->addForce({-push, 0});
}
