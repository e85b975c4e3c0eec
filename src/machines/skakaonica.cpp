#include "machines/skakaonica.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/SharedContent.h"
#include "vocab/Vocabulary.h"

void skakaonica::reflect(sb::Fields<skakaonica>& f) {
  // The range lets negative forces through as well; those push a part down.
  f.add("force", &skakaonica::force).range(-sb::physics::kMaxForce, sb::physics::kMaxForce).add("jump", &skakaonica::jump).add("timerJump", &skakaonica::timerJump);
}

void skakaonica::onTriggerEnter(sb::Collider& other) {
  sb::Object& entering = other.object();
  const sb::Object* parent = entering.parent();
  if (!parent || parent->tag() != vocab::kTagStick) return;
  auto* body = entering.get<sb::RigidBody>();
  if (!body) return;
  // The push goes to the entering part alone, so a ragdoll gets one for each of its parts that
  // enters.
  body->addForce({0, force});
  // A second bounce while pressed pushes too, but the bed still springs back on the first's time.
  showSprite(1);
  jump = true;
}

void skakaonica::update() {
  if (!jump) return;
  timerJump += scene().time().deltaTime();
  if (timerJump > kPressedTime) {
    timerJump = 0;
    showSprite(0);
    jump = false;
  }
}

void skakaonica::showSprite(int index) {
  const sandbox::SharedContent shared(scene());
  auto* renderer = object().get<sb::SpriteRenderer>();
  // With too few shared pictures the bed keeps the one it has.
  if (!renderer || shared.skakaonica().size() <= static_cast<std::size_t>(index)) return;
  renderer->sprite = shared.skakaonica()[static_cast<std::size_t>(index)];
}
