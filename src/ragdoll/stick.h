#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
class Object;
template <class T> class Fields;
}  // namespace sb

/// The ragdoll controller on a ragdoll's root: health and its bar, standing or limp, joints
/// intact or cut, skin, wearable slots, the slow death and the ragdoll's own removal. Every
/// weapon, hazard and blast acts on a ragdoll through these operations and public fields.
///
/// The root's children are the body parts in a fixed order: child 0 the head (its children
/// the hidden head wearables), child 1 the torso (its child 0 the hidden medal), children 8
/// and 10 the feet (each holding a hidden boot as child 0).
class stick : public sb::Component {
 public:
  static constexpr const char* kTypeName = "stick";
  static void reflect(sb::Fields<stick>& f);

  /// One collider per body part. Entries 0, 2, 7, 8, 9, 10 have hinge motors while standing;
  /// entries 7 to 10 have frozen rotation while standing.
  std::vector<sb::Ref<sb::Collider>> childrens;
  /// A template from which a fresh copy of this ragdoll can be spawned.
  sb::Ref<sb::Object> myCopy;
  /// The object drawing the health bar; its horizontal scale shows the health.
  sb::Ref<sb::Object> healthBar;
  int health = 10;
  /// Joints intact; false once cut or broken, never true again.
  bool joint = true;
  /// Standing; false once dead and limp, never true again. Damage sources test it.
  bool stay = true;
  /// 0 human, 1 to 3 a zombie look.
  int stickSkin = 0;
  bool deathing = false;
  float deathingTimer = 0;
  int deathingCount = 0;
  bool naocare = false, medal = false, boots = false, mask = false;
  /// Due for removal: the root goes 2 s after this is set.
  bool timer = false;
  float timerCount = 0;

  void awake() override;
  void start() override;
  void update() override;

  /// Takes damage; kills when health reaches 0.
  void minusHealth(int minus);
  /// Takes damage and screams.
  void minusHealthWithSound(int minus);
  /// Heals, capped at 10; never revives.
  void addHealth(int addHealth);
  /// Spawns a blood splash at a world point (uses nothing of this ragdoll).
  void createKrv(sb::Vec2 point);
  /// Dies and goes limp; harmless to call again.
  void stayOff();
  /// Dies, cuts every joint and schedules the removal.
  void deleteJoints();
  /// What a joint broken by physics does to the ragdoll.
  void BrokeJoint();
  void changeZombie1();
  void changeZombie2();
  void changeZombie3();
  /// Plays one of the two scream clips on the ragdoll's own sound player.
  void scream();

 private:
  /// Copies the sprite of every part from zombie reference ragdoll `reference` (1 to 3) of the
  /// scene's shared content, then sets the skin number.
  void copySkin(int reference, int skin);
};
