#pragma once
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "sandbox/AdPacing.h"
#include "sandbox/CameraRig.h"
#include "sandbox/GlobalButtons.h"

namespace sb {
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The scene controller on the main camera: the state the whole sandbox shares and the content
/// that items borrow from it. The camera rig, the ad pacing and the global buttons are parts of
/// their own; content, saves and the dump still see their fields under display's names.
class display : public sb::Component {
 public:
  static constexpr const char* kTypeName = "display";
  static void reflect(sb::Fields<display>& f);

  /// Game seconds of slow motion after a detonator.
  static constexpr float kSlowMotionLength = 0.5f;

  // Drag and pointer state.
  sb::Ref<sb::Object> mouseHinge;
  sb::Ref<sb::Object> pressedInst;

  /// Zoom, finger pan and the view size.
  sandbox::CameraRig cameraRig;

  // Lists and the rope tool.
  std::vector<sb::Ref<sb::Object>> globalList;
  int ropeMode = 0;
  sb::Ref<sb::Object> preesedInstRope1;
  sb::Ref<sb::Object> preesedInstRope2;
  std::vector<sb::Ref<sb::Object>> ropeList;
  std::vector<sb::Ref<sb::Object>> ropeList2;
  std::string lineMaterial;

  // Inventory and the things list.
  int invPage = 1;
  bool inventoryIsEnabled = true;
  sb::Ref<sb::Object> invList;
  sb::Ref<sb::Object> invBG;
  sb::Ref<sb::Object> xButton;
  std::vector<sb::Ref<sb::Object>> invLines;

  // Backgrounds.
  std::vector<sb::Ref<sb::Object>> bgs;
  sb::Ref<sb::Object> bgButton;

  /// Interstitial pacing and the banner rule.
  sandbox::AdPacing adPacing;
  /// The store page the game's own links open.
  std::string globalGame;

  // Slow motion.
  bool slowMotionGo = false;
  float slowMotionTimer = 0;

  /// The global action buttons and the item each acts on.
  sandbox::GlobalButtons buttons;

  // Shared content borrowed by item components.
  sb::Ref<sb::SoundPlayer> audioSource;
  std::vector<sb::AudioClip> stickDead;
  std::vector<sb::AudioClip> sounds;
  std::vector<sb::AudioClip> musicZvucnik;
  sb::Ref<sb::Object> krvObject;
  sb::Ref<sb::Object> explosion;
  sb::Ref<sb::Object> zombie1Real, zombie2Real, zombie3Real;
  std::vector<sb::Sprite> magnetOn, lampaOn, lampaLight, strujaEffects, spritesMinobacacRaketa, skakaonica, zvucnik,
      luk;

  void awake() override;
  void start() override;
  void update() override;

  /// The active "telo1" object nearest to a point, or nullptr; the first of equals wins.
  sb::Object* getNearestStick(sb::Vec2 currentPos);

 private:
  void stepBanner();
  void stepViewSize();
  void stepSlowMotion();
  void stepRopes();
};
