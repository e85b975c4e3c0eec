#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "sandbox/GlobalButtons.h"

class display;
namespace explosives {
struct BlastRow;
}
namespace sb {
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// One global action button: its handlers act on the item that a press registered as the
/// button's target in display. Each on-screen button carries its own copy, with its own sound,
/// effect and blood templates.
///
/// A target can be gone by the time of the tap (a bomb that went off by contact, an item taken
/// by the delete zone or delete-all). Every handler then ignores the tap, clears the target and
/// hides its button, so a dead button never lingers on screen.
class buttonGlobalGO : public sb::Component {
 public:
  static constexpr const char* kTypeName = "buttonGlobalGO";
  static void reflect(sb::Fields<buttonGlobalGO>& f);

  sb::Ref<sb::SoundPlayer> aSource;
  /// The blast, or the shot.
  sb::AudioClip audioClip;
  /// The explosion effect (or muzzle flash) template.
  sb::Ref<sb::Object> explosion;
  /// The blood template copied at a ragdoll the button's blast kills.
  sb::Ref<sb::Object> blood;
  /// The projectile template the weapon buttons fire.
  sb::Ref<sb::Object> metak;

  // Detonators and firecrackers: blast the target, remove it, hide the button.
  void onClickDetonate1();
  void onClickDetonate2();
  void onClickPetarda1();
  void onClickPetarda2();

  // Machine switches: flip the machine's flag and show the picture of its new state.
  void onClickMagnet();
  void onClickVentilator();
  void onClickZvucnik();
  void onClickLampa();
  // Vehicles: start one drive per registration.
  void onClickAuto();
  void onClickBuldozer();
  // The mortar fires its salvo by itself once started.
  void onClickMinobacac();
  // Vehicle weapons: the cannon tank's shell, one rocket, the machine gun's five-shot burst.
  void onClickTank();
  void onClickRaketniSistem();
  void onClickTenkMitraljezac();
  /// One step of the machine-gun burst: waits, fires one shot from the tank, and starts the
  /// next step until five shots are out. A tank deleted meanwhile ends the burst. The steps
  /// run on the scene controller, so hiding the button (a press anywhere) leaves the burst
  /// firing, and a second tap's burst fires beside the first, sharing its count.
  sb::Sequence WaitAndShotTenkMitraljezac(sb::Ref<sb::Object> tenkIspaljivacObj);

  static constexpr int kBurstShots = 5;
  static constexpr float kBurstInterval = 0.2f;

  /// Shots fired in the current machine-gun burst.
  int count() const { return count_; }

 private:
  display* controller();
  /// The kind's live target, or nullptr after forgetting it and hiding the button when the
  /// target was destroyed since it was registered.
  sb::Object* liveTarget(sandbox::ButtonKind kind);
  void detonate(sandbox::ButtonKind kind, const explosives::BlastRow& row);
  struct Weapon {
    sb::Vec2 offset;
    float aimHeight;
    float push;
    float flashScale;
  };
  static constexpr Weapon kCannon{{-2.7f, 0.85f}, 0.83f, 2000, 4};
  static constexpr Weapon kRocket{{-2.45f, 1.4f}, 0.83f, 4000, 3};
  static constexpr Weapon kMachineGun{{-3.15f, 0.6f}, 0.5f, 4000, 1};
  /// Fires one projectile from the vehicle; `tank` gives a bullet the vehicle as its father.
  sb::Object* shoot(sb::Object& vehicle, const Weapon& w, bool tank, float extraTurn, bool sound);
  void endBurst();
  /// Starts the next step of a burst from `tank` on a host that a hidden button leaves running.
  void startBurstStep(sb::Ref<sb::Object> tank);

  int count_ = 0;

  void startDrive(sandbox::ButtonKind kind);
};
