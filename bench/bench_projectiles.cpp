// The cost of sweeping fast projectiles: 100 "Stick" ragdolls from content (standing apart, or
// a pile fallen on itself) with a steady 20 bullets in flight fired into them from above, run
// in whole game frames once with the bullets swept along their path each step (SweptFlight, as
// the content ships them) and once without, in the same process. Prints ms per step and the
// ratio. (Box2D's own bullet flag was measured the same way: 1.06 standing, 1.48 in the pile,
// its time-of-impact pass walking every contact of the pile once per hit.)
//   bench_engine --projectiles [N] [--steps S] [--bullets B]   (default: N = 100, S = 500, B = 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/display.h"
#include "weapons/Projectile.h"
#include "weapons/SweptFlight.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kGroundWidth = 400;

enum class Layout { Standing, Pile };

sb::Vec2 figurePosition(Layout layout, int i) {
  if (layout == Layout::Standing) return {static_cast<float>(i) * 0.8f - 40.0f, 1.0f};
  return {static_cast<float>(i / 10) * 1.5f - 7.5f, 1.0f + static_cast<float>(i % 10) * 2.2f};
}

using Clock = std::chrono::steady_clock;

double runOnce(Layout layout, int figures, int bullets, int steps, bool swept) {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  sb::ContentLoader loader{scene};
  catalog.open(STICKBOX_CONTENT_DIR);
  loader.checkAssets(&catalog.assets());
  for (const std::string& file : catalog.templateFiles())
    if (file.find("/templates/ragdoll/") != std::string::npos || file.find("/templates/weapons/") != std::string::npos)
      loader.addTemplateFile(file);
  loader.finish();
  const sb::Object* stick = loader.findTemplate("Stick");
  const sb::Object* bullet = loader.findTemplate("bullet_long");
  if (!stick || !bullet || !loader.errors().empty()) {
    std::fprintf(stderr, "bench: the \"Stick\" and \"bullet_long\" templates did not load cleanly from %s\n", STICKBOX_CONTENT_DIR);
    std::exit(1);
  }

  scene.time().setFixedDeltaTime(kDt);
  sb::addSceneSystems(scene);
  sb::Object& cam = scene.createObject("Main Camera");
  cam.transform().setPosition(sb::Vec3{0, 5, -10});
  cam.add<sb::Camera>();
  display& d = cam.add<display>();
  d.krvObject = loader.findTemplate("blood");
  sb::Object& ground = scene.createObject("ground");
  ground.transform().setPosition(sb::Vec2{0, -0.5f});
  ground.add<sb::Collider>().setBox({kGroundWidth, 1});
  for (int i = 0; i < figures; ++i) scene.spawn(stick, figurePosition(layout, i), 0);
  sb::Object& shooter = scene.createObject("puska7(Clone)");

  // One bullet every lifetime / bullets seconds keeps `bullets` of them in flight. The same
  // seed gives both runs the same shots.
  std::mt19937 rng(7);
  const float left = figurePosition(layout, 0).x, right = figurePosition(layout, figures - 1).x;
  std::uniform_real_distribution<float> across(left, right), tilt(-0.5f, 0.5f);
  const float every = metak1::kLifetime / static_cast<float>(bullets);
  float clock = 0;
  auto frame = [&] {
    clock += kDt;
    while (clock >= every) {
      clock -= every;
      const sb::Vec2 from{across(rng), 9};
      sb::Object* b = weapons::launch(scene, bullet, {from, {0, 0}, 0, from + sb::Vec2{-tilt(rng), 1}, puska::kShotForce});
      if (!b) continue;
      if (auto* sweep = b->get<SweptFlight>()) sweep->setEnabled(swept);
      b->get<metak1>()->father = &shooter;
    }
    scene.frame(kDt);
  };
  // Past the first landing and until the bullets in flight have reached their steady number.
  for (int i = 0; i < 100; ++i) frame();
  const auto t = Clock::now();
  for (int s = 0; s < steps; ++s) frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count() / steps;
}

}  // namespace

int benchProjectiles(int argc, char** argv) {
  int figures = 100, steps = 500, bullets = 20;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc) steps = std::atoi(argv[++i]);
    else if (a == "--bullets" && i + 1 < argc) bullets = std::atoi(argv[++i]);
    else figures = std::atoi(a.c_str());
  }
  figures = std::max(figures, 1);
  steps = std::max(steps, 1);
  bullets = std::max(bullets, 1);
  game::registerAllComponents();
  std::printf("%d \"Stick\" ragdolls, %d bullets in flight; %d frames of %.3f s after 100 of warm-up\n", figures,
              bullets, steps, kDt);
  std::printf("%9s %15s %17s %8s\n", "layout", "swept ms/step", "unswept ms/step", "ratio");
  for (Layout layout : {Layout::Standing, Layout::Pile}) {
    // Alternating runs, best of three each, so a stray hiccup of the machine does not decide.
    double with = 1e30, without = 1e30;
    for (int r = 0; r < 3; ++r) {
      with = std::min(with, runOnce(layout, figures, bullets, steps, true));
      without = std::min(without, runOnce(layout, figures, bullets, steps, false));
    }
    std::printf("%9s %15.3f %17.3f %8.3f\n", layout == Layout::Standing ? "standing" : "pile", with, without,
                with / without);
    std::fflush(stdout);
  }
  return 0;
}
