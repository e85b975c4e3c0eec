#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The scene controller on the main camera: the state the whole sandbox shares (zoom and pan,
/// slow motion, ad pacing, the banner rule, ropes, the delete-all list, the dragged object, the
/// global action buttons and their targets) and the content that items borrow from it.
class display : public sb::Component {
 public:
  static constexpr const char* kTypeName = "display";
  static void reflect(sb::Fields<display>& f);

  /// The banner shows only while the camera's lower edge is at or below this height.
  static constexpr float kBannerLine = -7.53f;
  /// Game seconds between interstitials becoming due.
  static constexpr float kAdInterval = 50;
  /// Game seconds of slow motion after a detonator.
  static constexpr float kSlowMotionLength = 0.5f;

  // Drag and pointer state.
  sb::Ref<sb::Object> mouseHinge;
  sb::Ref<sb::Object> pressedInst;

  // Camera.
  bool zoomIn = false;
  bool zoomOut = false;
  float orthSize = 5;
  bool move = false;
  bool pressedMove = false;
  float camHeight = 0;
  float camWidth = 0;
  sb::Ref<sb::Object> zoomI;
  sb::Ref<sb::Object> zoomO;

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

  // Advertising.
  float adTimer = 0;
  bool adReady = false;
  bool bannerHiden = false;
  std::string globalGame;

  // Slow motion.
  bool slowMotionGo = false;
  float slowMotionTimer = 0;

  // Global action buttons: the item each acts on, and the button objects.
  sb::Ref<sb::Object> globalDetonate, globalDetonate2, globalPetarda, globalPetarda2, globalRaketniSistem,
      globalbusGo, globalbuldozerGo, globalmagnetGo, globalVentilatorGo, globaltenkFire, globalTenkMitraljezac,
      globalminobacacFire, globallampaGo, globalzvucnikGo;
  sb::Ref<sb::Object> detonateButton, detonate2Button, petardaButton, petarda2Button, raketniSistemButton,
      busButton, buldozerButton, magnetButton, ventilatorButton, tenkButton, tenkMitraljezacButton,
      minobacacButton, lampaButton, zvucnikButton;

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

  /// Shows an interstitial through admob, then asks it for the next one.
  void showAd();
  /// Hides the twelve global action buttons that a new press replaces (not the firecrackers').
  void otherButtonsOff();

  /// One of the fourteen global action buttons: the field holding its button object (named as
  /// in content) and the field holding the item it acts on.
  struct GlobalButton {
    const char* name;
    sb::Ref<sb::Object> display::*button;
    sb::Ref<sb::Object> display::*target;
  };
  static std::span<const GlobalButton> globalButtons();
  /// The active "telo1" object nearest to a point, or nullptr; the first of equals wins.
  sb::Object* getNearestStick(sb::Vec2 currentPos);

 private:
  void stepBanner();
  void stepViewSize();
  void stepSlowMotion();
  void stepAdPacing();
  void stepZoomOrPan();
  void stepPan();
  void stepRopes();

  sb::Vec2 pressedPos;
  sb::Vec2 cameraPos;
};
