#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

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
  /// Binds the handlers for content's buttons.
  static void registerHandlers();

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

 private:
  display* controller();
  /// The live target in the field, or nullptr after clearing the field and hiding the button
  /// when the target was destroyed since it was registered.
  sb::Object* liveTarget(sb::Ref<sb::Object> display::*target, sb::Ref<sb::Object> display::*button);
  void detonate(sb::Ref<sb::Object> display::*target, sb::Ref<sb::Object> display::*button,
                const explosives::BlastRow& row);
  void startDrive(sb::Ref<sb::Object> display::*target, sb::Ref<sb::Object> display::*button);
};
