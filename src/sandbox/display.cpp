#include "sandbox/display.h"

#include <algorithm>

#include "ads/admob.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Application.h"
#include "platform/core/Camera.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/LineDrawer.h"
#include "platform/services/PlatformIdentity.h"
#include "platform/services/SettingsStore.h"
#include "sandbox/Backgrounds.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/StoreSettings.h"
#include "sandbox/cameraButton.h"
#include "sandbox/stickPress.h"
#include "vocab/Vocabulary.h"

void display::reflect(sb::Fields<display>& f) {
  f.add("mouseHinge", &display::mouseHinge).add("orthSize", &display::orthSize);
  f.add("zoomI", &display::zoomI).add("zoomO", &display::zoomO).add("lineMaterial", &display::lineMaterial);
  f.add("invPage", &display::invPage).add("inventoryIsEnabled", &display::inventoryIsEnabled);
  f.add("invList", &display::invList).add("invBG", &display::invBG).add("xButton", &display::xButton);
  f.add("invLines", &display::invLines).add("bgs", &display::bgs).add("bgButton", &display::bgButton);
  f.add("detonateButton", &display::detonateButton).add("detonate2Button", &display::detonate2Button);
  f.add("petardaButton", &display::petardaButton).add("petarda2Button", &display::petarda2Button);
  f.add("raketniSistemButton", &display::raketniSistemButton).add("busButton", &display::busButton);
  f.add("buldozerButton", &display::buldozerButton).add("magnetButton", &display::magnetButton);
  f.add("ventilatorButton", &display::ventilatorButton).add("tenkButton", &display::tenkButton);
  f.add("tenkMitraljezacButton", &display::tenkMitraljezacButton).add("minobacacButton", &display::minobacacButton);
  f.add("lampaButton", &display::lampaButton).add("zvucnikButton", &display::zvucnikButton);
  f.add("audioSource", &display::audioSource).add("stickDead", &display::stickDead).add("sounds", &display::sounds);
  f.add("musicZvucnik", &display::musicZvucnik).add("krvObject", &display::krvObject);
  f.add("explosion", &display::explosion).add("zombie1Real", &display::zombie1Real);
  f.add("zombie2Real", &display::zombie2Real).add("zombie3Real", &display::zombie3Real);
  f.add("magnetOn", &display::magnetOn).add("lampaOn", &display::lampaOn).add("lampaLight", &display::lampaLight);
  f.add("strujaEffects", &display::strujaEffects).add("spritesMinobacacRaketa", &display::spritesMinobacacRaketa);
  f.add("skakaonica", &display::skakaonica).add("zvucnik", &display::zvucnik).add("luk", &display::luk);
  // Working state that the headless dump shows; content leaves it at its start values.
  f.add("pressedInst", &display::pressedInst).add("globalList", &display::globalList);
  f.add("ropeMode", &display::ropeMode).add("ropeList", &display::ropeList).add("ropeList2", &display::ropeList2);
  f.add("zoomIn", &display::zoomIn).add("zoomOut", &display::zoomOut).add("move", &display::move);
  f.add("adTimer", &display::adTimer).add("adReady", &display::adReady).add("bannerHiden", &display::bannerHiden);
  f.add("globalGame", &display::globalGame);
  f.add("slowMotionGo", &display::slowMotionGo).add("slowMotionTimer", &display::slowMotionTimer);
}

namespace {

bool buttonOver(const sb::Ref<sb::Object>& button) {
  if (!button) return false;
  auto* b = button->get<cameraButton>();
  return b && b->over;
}

}  // namespace

void display::awake() {
  globalGame = sandbox::kStorePageAndroid;
  if (sb::currentPlatform() == sb::PlatformKind::IPhone) {
    globalGame = sandbox::kStorePageIphone;
    sb::Application::setTargetFrameRate(60);
  }
  const int bg = sb::storedSettings().getInt(vocab::kSettingBackground, vocab::kDefaultBackground, 1,
                                                  vocab::kBackgroundCount);
  sandbox::applyBackground(*this, bg, bgButton.get());
  stepViewSize();
  // What the pointer may take when it lands beside a thin thing rather than on it.
  if (sb::InputSystem* input = scene().findSystem<sb::InputSystem>()) {
    input->setPickFilter(&stickPress::pressable);
    input->setPickReach(stickPress::kMouseReach, stickPress::kFingerReach);
  }
}

void display::start() {
  // Ragdolls placed in the sandbox beforehand go with delete-all like spawned ones.
  if (scene().name() != vocab::kSandboxScene) return;
  for (sb::Object* o : scene().findWithTag(vocab::kTagStick)) globalList.emplace_back(o);
}

void display::update() {
  stepBanner();
  stepViewSize();
  stepSlowMotion();
  stepAdPacing();
  stepZoomOrPan();
  stepRopes();
}

void display::stepBanner() {
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!cam) return;
  const float lowerEdge = cam->transform().position().y - camHeight / 2;
  admob* ads = scene().onMainCamera<admob>();
  if (lowerEdge > kBannerLine) {
    if (!bannerHiden) {
      bannerHiden = true;
      if (ads) ads->HideBanner();
    }
  } else if (bannerHiden) {
    bannerHiden = false;
    if (ads) ads->ShowBanner();
  }
}

void display::stepViewSize() {
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!cam) return;
  camHeight = 2 * cam->halfHeight;
  camWidth = camHeight * cam->aspect();
}

void display::stepSlowMotion() {
  if (!slowMotionGo) return;
  slowMotionTimer += scene().time().deltaTime();
  if (slowMotionTimer > kSlowMotionLength) {
    scene().time().setTimeScale(1);
    scene().time().setFixedDeltaTime(scene().time().timeScale() * sb::Time::kDefaultFixedDeltaTime);
    slowMotionGo = false;
    slowMotionTimer = 0;
  }
}

void display::stepAdPacing() {
  if (adTimer < kAdInterval && !adReady) adTimer += scene().time().deltaTime();
  if (adTimer >= kAdInterval && !adReady) {
    adTimer = 0;
    adReady = true;
  }
}

void display::stepZoomOrPan() {
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!cam) return;
  // The steps are per frame, and the limits are tested before each step, so a zoom may end up
  // to one step past a limit or its target.
  if (zoomIn) {
    if (cam->halfHeight > orthSize && cam->halfHeight > sandbox::kMinHalfHeight)
      cam->halfHeight -= sandbox::kZoomStepPerFrame;
    else zoomIn = false;
  } else if (zoomOut) {
    if (cam->halfHeight < orthSize && cam->halfHeight < sandbox::kMaxHalfHeight)
      cam->halfHeight += sandbox::kZoomStepPerFrame;
    else zoomOut = false;
  } else if (move) {
    stepPan();
  }
}

void display::stepPan() {
  // Panning follows a finger only; the mouse never pans.
  const sb::Input& input = scene().system<sb::InputSystem>().input();
  const sb::Touch* touch = input.touch(0);
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!touch || !cam) return;
  sb::Transform& camT = cam->transform();
  const sb::Vec2 world = cam->screenToWorld(touch->position);
  if (touch->phase == sb::TouchPhase::Began && !buttonOver(zoomI) && !buttonOver(zoomO)) {
    pressedPos = world;
    cameraPos = camT.position().xy();
    pressedMove = true;
  }
  if (touch->phase == sb::TouchPhase::Ended) {
    pressedMove = false;
  } else if (pressedMove) {
    const sb::Vec2 now = world - camT.position().xy();
    const sb::Vec2 start = pressedPos - cameraPos;
    const sb::Vec2 d = now - start;
    camT.setPosition(sb::Vec3{sandbox::kCameraPan.clamp(cameraPos - d), sandbox::kCameraDepth});
  }
}

void display::stepRopes() {
  for (std::size_t i = 0; i < ropeList.size();) {
    sb::Object* first = ropeList[i].get();
    sb::Object* second = i < ropeList2.size() ? ropeList2[i].get() : nullptr;
    if (!first || !second) {
      if (first)
        if (auto* line = first->get<sb::LineDrawer>()) scene().destroy(line);
      ropeList.erase(ropeList.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < ropeList2.size()) ropeList2.erase(ropeList2.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (auto* line = first->get<sb::LineDrawer>()) {
      if (line->pointCount() < 2) line->setPointCount(2);
      line->setPoint(0, first->transform().position().xy());
      line->setPoint(1, second->transform().position().xy());
    }
    ++i;
  }
}

void display::showAd() {
  admob* ads = scene().onMainCamera<admob>();
  if (!ads) return;
  ads->showInit();
  ads->loadNewAd();
}

void display::otherButtonsOff() {
  for (auto* button : {&detonateButton, &detonate2Button, &raketniSistemButton, &busButton, &buldozerButton,
                       &magnetButton, &ventilatorButton, &tenkButton, &tenkMitraljezacButton, &minobacacButton,
                       &lampaButton, &zvucnikButton})
    if (sb::Object* o = button->get()) o->setActive(false);
}

std::span<const display::GlobalButton> display::globalButtons() {
  static constexpr GlobalButton kButtons[] = {
      {"detonateButton", &display::detonateButton, &display::globalDetonate},
      {"detonate2Button", &display::detonate2Button, &display::globalDetonate2},
      {"petardaButton", &display::petardaButton, &display::globalPetarda},
      {"petarda2Button", &display::petarda2Button, &display::globalPetarda2},
      {"raketniSistemButton", &display::raketniSistemButton, &display::globalRaketniSistem},
      {"busButton", &display::busButton, &display::globalbusGo},
      {"buldozerButton", &display::buldozerButton, &display::globalbuldozerGo},
      {"magnetButton", &display::magnetButton, &display::globalmagnetGo},
      {"ventilatorButton", &display::ventilatorButton, &display::globalVentilatorGo},
      {"tenkButton", &display::tenkButton, &display::globaltenkFire},
      {"tenkMitraljezacButton", &display::tenkMitraljezacButton, &display::globalTenkMitraljezac},
      {"minobacacButton", &display::minobacacButton, &display::globalminobacacFire},
      {"lampaButton", &display::lampaButton, &display::globallampaGo},
      {"zvucnikButton", &display::zvucnikButton, &display::globalzvucnikGo},
  };
  return kButtons;
}

sb::Object* display::getNearestStick(sb::Vec2 currentPos) {
  sb::Object* best = nullptr;
  float bestDistance = 0;
  for (sb::Object* o : scene().findWithTag(vocab::kTagTelo1)) {
    const float dist = sb::distance(o->transform().position().xy(), currentPos);
    if (!best || dist < bestDistance) {
      best = o;
      bestDistance = dist;
    }
  }
  return best;
}
