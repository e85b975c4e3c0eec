#include "weapons/RaketniSistem.h"

#include <algorithm>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "sandbox/display.h"
#include "weapons/Projectile.h"

void RaketniSistem::reflect(sb::Fields<RaketniSistem>& f) {
  f.add("raketa", &RaketniSistem::raketa)
      .add("raketniSistem", &RaketniSistem::raketniSistem)
      .add("aSource", &RaketniSistem::aSource)
      .add("d", &RaketniSistem::d);
  f.handler("Fire", &RaketniSistem::Fire);
}

void RaketniSistem::awake() { aSource = object().get<sb::SoundPlayer>(); }

// The floor of 2 sets in below two rockets left: 3, 2, 1 and 0 give 48000, 32000, 20000 and 20000.
float RaketniSistem::laterForce(std::int32_t left) { return 10000 * std::max(1.6f * static_cast<float>(left), 2.0f); }

void RaketniSistem::Fire() {
  d = 4;
  const display* controller = scene().onMainCamera<display>();
  raketniSistem = controller ? controller->buttons.target(sandbox::ButtonKind::RaketniSistem) : sb::Ref<sb::Object>{};
  if (!raketniSistem) return;
  fireOne(kFirstForce);
  startSequence(WaitAndFire());
}

sb::Sequence RaketniSistem::WaitAndFire() {
  co_await sb::waitSeconds(kInterval);
  // A launcher deleted during the salvo takes the rest of the salvo with it.
  if (!raketniSistem) co_return;
  // Counted down before the push is worked out, so the second rocket gets laterForce(3).
  d -= 1;
  fireOne(laterForce(d));
  if (d > 0) startSequence(WaitAndFire());
}

void RaketniSistem::fireOne(float force) {
  sb::Object* launcher = raketniSistem.get();
  if (!launcher) return;
  const sb::Vec2 at = launcher->transform().position().xy();
  // The spawn point turns with the launcher; the point the push starts from does not.
  sb::Object* rocket = weapons::launch(scene(), raketa.get(), {at, kSpawnOffset, launcher->transform().rotation() + kExtraTurn,
                                                              at + sb::Vec2{0, kAimHeight}, force});
  // Without a rocket there is no sound or flash, but the salvo's countdown goes on.
  if (!rocket) return;
  if (auto* sound = aSource.get()) sound->play();
  const display* controller = scene().onMainCamera<display>();
  if (sb::Object* flash = controller ? scene().spawn(controller->explosion, rocket->transform().position().xy(), 0) : nullptr) {
    flash->transform().setLocalScale({4, 4});
    flash->setActive(true);
  }
}
