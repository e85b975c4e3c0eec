#include "ragdoll/Aim.h"
#include "weapons/Luk.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"
#include "weapons/Projectile.h"

namespace {
constexpr int kIdle = 0;
constexpr int kDrawn = 1;
}  // namespace

void Luk::reflect(sb::Fields<Luk>& f) {
  f.add("strela", &Luk::strela).add("rot_z", &Luk::rot_z).add("diff", &Luk::diff);
}

void Luk::awake() { startSequence(WaitAndCreateArrow(true)); }

bool Luk::held() const {
  const auto* p = object().get<stickPress>();
  return p && p->press;
}

void Luk::showLook(int which) {
  const display* d = scene().onMainCamera<display>();
  auto* art = object().get<sb::SpriteRenderer>();
  // A negative index becomes a huge unsigned value in the cast, so this one comparison rejects
  // both ends.
  if (!d || !art || static_cast<std::size_t>(which) >= d->luk.size()) return;
  art->sprite = d->luk[static_cast<std::size_t>(which)];
}

bool Luk::showing(int which) const {
  const display* d = scene().onMainCamera<display>();
  const auto* art = object().get<sb::SpriteRenderer>();
  return d && art && static_cast<std::size_t>(which) < d->luk.size() && art->sprite == d->luk[static_cast<std::size_t>(which)];
}

void Luk::showNockedArrow(bool shown) {
  pickedUp_ = shown;
  if (sb::Object* picture = object().child(0)) picture->setActive(shown);
}

void Luk::fixedUpdate() {
  if (held()) {
    // Without this edge test every held step would start another shooting chain.
    if (!pickedUp_) {
      showLook(kDrawn);
      showNockedArrow(true);
      startSequence(WaitAndCreateArrow(true));
    }
    ragdoll::aimAtNearestTorso(*this, rot_z, diff);
    return;
  }
  // The look is tested too because awake() draws the bow while pickedUp_ is still false.
  if (pickedUp_ || showing(kDrawn)) {
    showLook(kIdle);
    showNockedArrow(false);
  }
}

sb::Sequence Luk::WaitAndCreateArrow(bool repeat) {
  showLook(kDrawn);
  co_await sb::waitSeconds(kDrawTime);
  if (!repeat || !held()) co_return;
  shoot();
  showLook(kIdle);
  if (auto* sound = object().get<sb::SoundPlayer>()) sound->play();
  // The next draw shows the bow drawn again at once: while held it never looks idle.
  startSequence(WaitAndCreateArrow(held()));
}

void Luk::shoot() {
  const sb::Vec2 here = transform().position().xy();
  // launch() turns kNock about the bow's centre: at 180 degrees {0.5, 0} becomes {-0.5, 0}, and
  // the push points left.
  weapons::launch(scene(), strela.get(), {here, kNock, transform().rotation(), here, kShotForce});
}
