#include "sandbox/display.h"

#include <algorithm>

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
#include "sandbox/StoreSettings.h"
#include "sandbox/stickPress.h"
#include "vocab/Vocabulary.h"

// A field that a part of display keeps (`display::part.name`), under the name content, saves and
// the dump know it by.
#define DISPLAY_PART_FIELD(part, name)                                                                \
  accessor<decltype(display::part.name)>(                                                             \
      #name, [](const display& d) -> const auto& { return d.part.name; },                             \
      [](display& d, decltype(display::part.name) v) { d.part.name = std::move(v); })

void display::reflect(sb::Fields<display>& f) {
  f.add("mouseHinge", &display::mouseHinge).DISPLAY_PART_FIELD(cameraRig, orthSize);
  f.DISPLAY_PART_FIELD(cameraRig, zoomI).DISPLAY_PART_FIELD(cameraRig, zoomO);
  f.add("lineMaterial", &display::lineMaterial);
  f.add("invPage", &display::invPage).add("inventoryIsEnabled", &display::inventoryIsEnabled);
  f.add("invList", &display::invList).add("invBG", &display::invBG).add("xButton", &display::xButton);
  f.add("invLines", &display::invLines).add("bgs", &display::bgs).add("bgButton", &display::bgButton);
  for (const sandbox::ButtonKind kind : sandbox::allButtonKinds())
    f.accessor<sb::Ref<sb::Object>>(
        std::string(sandbox::buttonFieldName(kind)),
        [kind](const display& d) -> const sb::Ref<sb::Object>& { return d.buttons.button(kind); },
        [kind](display& d, sb::Ref<sb::Object> b) { d.buttons.button(kind) = std::move(b); });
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
  f.DISPLAY_PART_FIELD(cameraRig, zoomIn).DISPLAY_PART_FIELD(cameraRig, zoomOut).DISPLAY_PART_FIELD(cameraRig, move);
  f.DISPLAY_PART_FIELD(adPacing, adTimer).DISPLAY_PART_FIELD(adPacing, adReady);
  f.DISPLAY_PART_FIELD(adPacing, bannerHiden);
  f.add("globalGame", &display::globalGame);
  f.add("slowMotionGo", &display::slowMotionGo).add("slowMotionTimer", &display::slowMotionTimer);
}

#undef DISPLAY_PART_FIELD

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
  adPacing.step(scene().time().deltaTime());
  if (sb::Camera* cam = scene().onMainCamera<sb::Camera>()) cameraRig.stepZoomOrPan(scene(), *cam);
  stepRopes();
}

void display::stepBanner() {
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!cam) return;
  adPacing.stepBanner(scene(), cam->transform().position().y - cameraRig.camHeight / 2);
}

void display::stepViewSize() {
  if (sb::Camera* cam = scene().onMainCamera<sb::Camera>()) cameraRig.stepViewSize(*cam);
}

void display::stepSlowMotion() {
  if (!slowMotionGo) return;
  slowMotionTimer += scene().time().deltaTime();
  if (slowMotionTimer > kSlowMotionLength) {
    scene().time().setTimeScale(1);
    // Reads back the scale set just above, so the order matters: a scale of 1 gives the default
    // physics step again.
    scene().time().setFixedDeltaTime(scene().time().timeScale() * sb::Time::kDefaultFixedDeltaTime);
    slowMotionGo = false;
    slowMotionTimer = 0;
  }
}

void display::stepRopes() {
  // The index moves on only past a rope that is kept; after an erase the next pair has slid into
  // the same place.
  for (std::size_t i = 0; i < ropeList.size();) {
    sb::Object* first = ropeList[i].get();
    // The two lists are parallel: entry i of each holds one end of the same rope, so they must be
    // added to and erased from together.
    sb::Object* second = i < ropeList2.size() ? ropeList2[i].get() : nullptr;
    if (!first || !second) {
      // The line sits on the first end, so it has to be removed by hand when only the second end
      // is gone.
      if (first)
        if (auto* line = first->get<sb::LineDrawer>()) scene().destroy(line);
      ropeList.erase(ropeList.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < ropeList2.size()) ropeList2.erase(ropeList2.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (auto* line = first->get<sb::LineDrawer>()) {
      if (line->pointCount() < 2) line->setPointCount(2);
      // Written every frame because both ends can move.
      line->setPoint(0, first->transform().position().xy());
      line->setPoint(1, second->transform().position().xy());
    }
    ++i;
  }
}

sb::Object* display::getNearestStick(sb::Vec2 currentPos) {
  sb::Object* best = nullptr;
  float bestDistance = 0;
  for (sb::Object* o : scene().findWithTag(vocab::kTagTelo1)) {
    const float dist = sb::distance(o->transform().position().xy(), currentPos);
    // The test for no best yet accepts the first candidate, so the starting distance of 0 is never
    // compared.
    if (!best || dist < bestDistance) {
      best = o;
      bestDistance = dist;
    }
  }
  return best;
}
