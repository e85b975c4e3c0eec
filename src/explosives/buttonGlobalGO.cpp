#include "explosives/buttonGlobalGO.h"

#include <vector>

#include "blast/Blast.h"
#include "blast/BlastRows.h"
#include "explosives/minobacac.h"
#include "machines/Auto.h"
#include "machines/Ventilator.h"
#include "machines/lampa.h"
#include "machines/magnet.h"
#include "machines/zvucnik.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/display.h"
#include "weapons/Missile.h"
#include "weapons/Projectile.h"
#include "weapons/metak1.h"

using sandbox::ButtonKind;

void buttonGlobalGO::reflect(sb::Fields<buttonGlobalGO>& f) {
  f.add("aSource", &buttonGlobalGO::aSource).add("audioClip", &buttonGlobalGO::audioClip);
  f.add("explosion", &buttonGlobalGO::explosion).add("blood", &buttonGlobalGO::blood);
  f.add("metak", &buttonGlobalGO::metak);
  f.handler("onClickDetonate1", &buttonGlobalGO::onClickDetonate1);
  f.handler("onClickDetonate2", &buttonGlobalGO::onClickDetonate2);
  f.handler("onClickPetarda1", &buttonGlobalGO::onClickPetarda1);
  f.handler("onClickPetarda2", &buttonGlobalGO::onClickPetarda2);
  f.handler("onClickMagnet", &buttonGlobalGO::onClickMagnet);
  f.handler("onClickVentilator", &buttonGlobalGO::onClickVentilator);
  f.handler("onClickZvucnik", &buttonGlobalGO::onClickZvucnik);
  f.handler("onClickLampa", &buttonGlobalGO::onClickLampa);
  f.handler("onClickAuto", &buttonGlobalGO::onClickAuto);
  f.handler("onClickBuldozer", &buttonGlobalGO::onClickBuldozer);
  f.handler("onClickMinobacac", &buttonGlobalGO::onClickMinobacac);
  f.handler("onClickTank", &buttonGlobalGO::onClickTank);
  f.handler("onClickRaketniSistem", &buttonGlobalGO::onClickRaketniSistem);
  f.handler("onClickTenkMitraljezac", &buttonGlobalGO::onClickTenkMitraljezac);
}


namespace {

// The list holds the off picture at index 0 and the on picture at index 1. With a shorter list or
// no image the old picture stays, though the machine's flag has already changed.
void showPicture(const sb::Ref<sb::Object>& button, const std::vector<sb::Sprite>& pictures, bool on) {
  sb::Object* b = button.get();
  auto* image = b ? b->get<sb::UiImage>() : nullptr;
  const std::size_t index = on ? 1 : 0;
  if (image && index < pictures.size()) image->sprite = pictures[index];
}

}  // namespace

display* buttonGlobalGO::controller() { return scene().onMainCamera<display>(); }

sb::Object* buttonGlobalGO::liveTarget(ButtonKind kind) {
  display* d = controller();
  if (!d) return nullptr;
  sb::Object* item = d->buttons.target(kind).get();
  // A bomb that went off by contact stays a moment while its sound plays; it is spent all the same.
  const auto* missile = item ? item->get<Missile>() : nullptr;
  if (item && !item->destroyPending() && !(missile && missile->exploded())) return item;
  d->buttons.release(kind);
  return nullptr;
}

void buttonGlobalGO::detonate(ButtonKind kind, const explosives::BlastRow& row) {
  sb::Object* item = liveTarget(kind);
  if (!item) return;
  explosives::BlastInputs in;
  in.self = item;
  in.centre = item->transform().position().xy();
  in.bloodTemplate = blood.get();
  in.sound = aSource.get();
  in.clip = audioClip;
  in.effect = explosion.get();
  explosives::blast(scene(), row, in);
  scene().destroy(item);
  controller()->buttons.release(kind);
}

void buttonGlobalGO::onClickDetonate1() {
  detonate(ButtonKind::Detonate, explosives::kDetonator1Blast);
}
void buttonGlobalGO::onClickDetonate2() {
  detonate(ButtonKind::Detonate2, explosives::kDetonator2Blast);
}
void buttonGlobalGO::onClickPetarda1() {
  detonate(ButtonKind::Petarda, explosives::kFirecracker1Blast);
}
void buttonGlobalGO::onClickPetarda2() {
  detonate(ButtonKind::Petarda2, explosives::kFirecracker2Blast);
}

void buttonGlobalGO::onClickMagnet() {
  sb::Object* item = liveTarget(ButtonKind::Magnet);
  auto* m = item ? item->get<magnet>() : nullptr;
  if (!m) return;
  m->magnetOn = !m->magnetOn;
  showPicture(controller()->buttons.button(ButtonKind::Magnet), controller()->magnetOn, m->magnetOn);
}

void buttonGlobalGO::onClickVentilator() {
  sb::Object* item = liveTarget(ButtonKind::Ventilator);
  sb::Object* blades = item ? item->child(0) : nullptr;
  auto* fan = blades ? blades->get<Ventilator>() : nullptr;
  if (!fan) return;
  fan->go = !fan->go;
  showPicture(controller()->buttons.button(ButtonKind::Ventilator), controller()->magnetOn, fan->go);
}

void buttonGlobalGO::onClickZvucnik() {
  sb::Object* item = liveTarget(ButtonKind::Zvucnik);
  auto* speaker = item ? item->get<zvucnik>() : nullptr;
  if (!speaker) return;
  display& d = *controller();
  auto* player = item->get<sb::SoundPlayer>();
  if (speaker->musicOn) {
    if (player) player->stop();
    speaker->musicOn = false;
  } else {
    speaker->musicOn = true;
    const auto r = static_cast<std::size_t>(sb::Random::range(0, 3));
    if (player && r < d.musicZvucnik.size()) {
      player->setClip(d.musicZvucnik[r]);
      player->play();
    }
  }
  showPicture(d.buttons.button(ButtonKind::Zvucnik), d.magnetOn, speaker->musicOn);
}

void buttonGlobalGO::onClickLampa() {
  sb::Object* item = liveTarget(ButtonKind::Lampa);
  auto* lamp = item ? item->get<lampa>() : nullptr;
  if (!lamp) return;
  // The lamp shows its light and sprite from the flag itself, on its next frame.
  lamp->lampaOn = !lamp->lampaOn;
  showPicture(controller()->buttons.button(ButtonKind::Lampa), controller()->lampaOn, lamp->lampaOn);
}

void buttonGlobalGO::startDrive(ButtonKind kind) {
  sb::Object* item = liveTarget(kind);
  auto* vehicle = item ? item->get<Auto>() : nullptr;
  // A vehicle still on its drive keeps its button for later.
  if (!vehicle || vehicle->go) return;
  vehicle->go = true;
  controller()->buttons.release(kind);
}

void buttonGlobalGO::onClickAuto() { startDrive(ButtonKind::Bus); }
void buttonGlobalGO::onClickBuldozer() { startDrive(ButtonKind::Buldozer); }

void buttonGlobalGO::onClickMinobacac() {
  sb::Object* item = liveTarget(ButtonKind::Minobacac);
  auto* mortar = item ? item->get<minobacac>() : nullptr;
  if (!mortar) return;
  // A salvo already under way just carries on.
  mortar->go = true;
  controller()->buttons.release(ButtonKind::Minobacac);
}

// Returns nullptr, with neither sound nor flash, when no projectile could be launched. The
// handlers ignore the result, so the registration is used up even then.
sb::Object* buttonGlobalGO::shoot(sb::Object& vehicle, const Weapon& w, bool tank, float extraTurn, bool sound) {
  // For a cannon tank at (10, 2) the push's starting point is (10, 2.83) at any tilt, while the
  // offset (-2.7, 0.85) is passed along with the vehicle's rotation.
  const sb::Vec2 at = vehicle.transform().position().xy();
  // The muzzle turns with the vehicle; the point the push starts from stays above its origin.
  sb::Object* shot = weapons::launch(scene(), metak.get(),
                                     {at, w.offset, vehicle.transform().rotation(), at + sb::Vec2{0, w.aimHeight}, w.push});
  if (!shot) return nullptr;
  // Added after the launch, which is given only the vehicle's own rotation.
  if (extraTurn != 0) shot->transform().setRotation(shot->transform().rotation() + extraTurn);
  if (tank) {
    // Only a projectile that carries metak1 gets a father; the rocket is fired with tank false and
    // skips this.
    if (auto* bullet = shot->get<metak1>()) bullet->father = &vehicle;
  }
  if (sb::SoundPlayer* player = aSource.get(); sound && player) {
    player->setClip(audioClip);
    player->play();
  }
  // Placed at the projectile, not at the vehicle's origin, and scaled alike on both axes: 4 for
  // the cannon, 3 for the rocket, 1 for the machine gun.
  if (sb::Object* flash = scene().spawn(explosion, shot->transform().position().xy(), 0)) {
    flash->transform().setLocalScale({w.flashScale, w.flashScale});
    flash->setActive(true);
  }
  return shot;
}

void buttonGlobalGO::onClickTank() {
  sb::Object* vehicle = liveTarget(ButtonKind::Tenk);
  if (!vehicle) return;
  shoot(*vehicle, kCannon, true, 0, true);
  controller()->buttons.release(ButtonKind::Tenk);
}

void buttonGlobalGO::onClickRaketniSistem() {
  sb::Object* vehicle = liveTarget(ButtonKind::RaketniSistem);
  if (!vehicle) return;
  // The rocket flies nose first: a quarter turn clockwise from the vehicle.
  shoot(*vehicle, kRocket, false, -90, true);
  controller()->buttons.release(ButtonKind::RaketniSistem);
}

void buttonGlobalGO::onClickTenkMitraljezac() {
  sb::Object* vehicle = liveTarget(ButtonKind::TenkMitraljezac);
  if (!vehicle) return;
  count_ = 0;
  startBurstStep(vehicle);
  // Out of sight and out of reach while it fires; pressing a machine-gun tank brings it back.
  if (sb::Object* b = controller()->buttons.button(ButtonKind::TenkMitraljezac).get()) {
    if (auto* image = b->get<sb::UiImage>()) image->setEnabled(false);
    for (auto* word : b->getInChildren<sb::Label>()) word->setEnabled(false);
    if (auto* button = b->get<sb::Button>()) button->interactable = false;
  }
}

void buttonGlobalGO::startBurstStep(sb::Ref<sb::Object> tank) {
  // A press anywhere hides the button, switching its object off, and an object switched off
  // ends the sequences started on it: the burst would stop at the first grab. The scene
  // controller stays on for as long as the scene, so the burst runs there.
  display* d = controller();
  sb::Component& host = d ? static_cast<sb::Component&>(*d) : *this;
  host.startSequence(WaitAndShotTenkMitraljezac(tank));
}

sb::Sequence buttonGlobalGO::WaitAndShotTenkMitraljezac(sb::Ref<sb::Object> tenkIspaljivacObj) {
  // Another component runs this, so it must not outlive the button it fires for.
  const sb::Ref<buttonGlobalGO> self(this);
  co_await sb::waitSeconds(kBurstInterval);
  if (!self) co_return;
  sb::Object* vehicle = tenkIspaljivacObj.get();
  if (!vehicle || vehicle->destroyPending()) {
    endBurst();
    co_return;
  }
  if (count_ < kBurstShots) {
    shoot(*vehicle, kMachineGun, true, 0, false);
    // The burst plays whatever clip the button's player already holds. A button hidden by a
    // press elsewhere cannot sound, so its shots are heard from the scene controller's player.
    if (sb::SoundPlayer* player = aSource.get()) {
      if (player->isActiveAndEnabled()) {
        player->play();
      } else if (auto* heard = controller() ? controller()->object().get<sb::SoundPlayer>() : nullptr) {
        heard->playOneShot(player->clip());
      }
    }
    ++count_;
    startBurstStep(tenkIspaljivacObj);
    co_return;
  }
  endBurst();
}

void buttonGlobalGO::endBurst() {
  display* d = controller();
  if (!d) return;
  d->buttons.release(ButtonKind::TenkMitraljezac);
}
