#include "explosives/minobacac.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/SharedContent.h"

void minobacac::reflect(sb::Fields<minobacac>& f) {
  f.add("timer", &minobacac::timer).add("go", &minobacac::go).add("isp1", &minobacac::isp1);
  f.add("isp2", &minobacac::isp2).add("raketa", &minobacac::raketa);
}

void minobacac::update() {
  if (!go) return;
  timer += scene().time().deltaTime();
  // One step a frame, so the second shell never leaves in the same frame as the first.
  if (timer > kFirstShell && !isp1) {
    showPicture(1);
    ispali1();
    isp1 = true;
  } else if (!isp2 && timer > kSecondShell) {
    // After a frame that jumps to 1.2 s the first shell leaves at once, the second on the next
    // frame, and the reset follows on the third.
    showPicture(2);
    ispali2();
    isp2 = true;
  } else if (timer > kRest) {
    showPicture(0);
    isp1 = isp2 = go = false;
    timer = 0;
  }
}

void minobacac::ispali1() { launch(1); }
void minobacac::ispali2() { launch(-1); }

void minobacac::launch(float side) {
  // With side -1 and the mortar at (5, 2), the shell starts at (4.5, 3) and is pushed by (-200,
  // 700).
  const sb::Vec2 at = transform().position().xy() + sb::Vec2{kMuzzle.x * side, kMuzzle.y};
  sb::Object* shell = scene().spawn(raketa, at, 0);
  if (!shell) return;
  shell->setActive(true);
  if (auto* body = shell->get<sb::RigidBody>()) body->addForce({kLaunch.x * side, kLaunch.y});
}

void minobacac::showPicture(std::size_t index) {
  const sandbox::SharedContent shared(scene());
  auto* renderer = object().get<sb::SpriteRenderer>();
  if (renderer && index < shared.spritesMinobacacRaketa().size()) renderer->sprite = shared.spritesMinobacacRaketa()[index];
}
