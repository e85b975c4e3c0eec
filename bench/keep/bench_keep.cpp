// What a kept pile costs a frame on the shipped sandbox scene: ragdolls cut apart (each with a
// blood splash) one after another with keep the dead on, as a long session of sawing leaves
// them, under the keeper's bound and with the bound lifted, against the empty sandbox measured
// in the same run. Prints ms per frame, and each as a ratio to the smallest pile under the bound
// (the empty sandbox's frame is too small to divide by).
// Under the bound the cost stays flat however many are cut; without it, it grows with them.
//   bench_keep [N ...] [--frames F]   (default: N = 60 120 240 ragdolls cut, F = 300 frames timed)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"
#include "ragdoll/stick.h"
#include "sandbox/KeptDead.h"
#include "sandbox/createInstance.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Sandbox {
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::Scene> scene;
  Sandbox() {
    catalog.open(STICKBOX_CONTENT_DIR);
    int index = 0;
    for (int i = 0; i < catalog.sceneCount(); ++i)
      if (catalog.sceneName(i) == "SampleScene") index = i;
    scene = std::make_unique<sb::Scene>("SampleScene");
    sb::addSceneSystems(*scene);
    sb::buildScene(*scene, catalog, index);
  }
  const sb::Object* original(const std::string& name) const {
    for (sb::Object* t : scene->templates())
      if (t->name() == name) return t;
    return nullptr;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->frame(1.0f / 60);
  }
  double msPerFrame(int n) {
    const auto t0 = Clock::now();
    frames(n);
    return msSince(t0) / n;
  }
};

struct Result {
  double ms = 0;
  std::size_t ragdolls = 0, splashes = 0;
};

// `cut` ragdolls dropped across the floor and cut apart a sixth of a second apart, then left
// until the last one's time is long up; `limit` < 0 leaves the keeper's own bound.
Result pile(int cut, int limit, int frames) {
  Sandbox s;
  Result r;
  KeptDead* kept = KeptDead::of(*s.scene);
  const sb::Object* stickTemplate = s.original("Stick");
  if (!kept || !stickTemplate) {
    std::printf("the sandbox has no keeper or no Stick template\n");
    std::exit(1);
  }
  if (limit >= 0) kept->ragdollLimit = kept->bloodLimit = limit;
  s.frames(30);
  for (int i = 0; i < cut; ++i) {
    sb::Object* o = createInstance::placeItem(*s.scene, stickTemplate, {-14.0f + static_cast<float>(i % 29), -3.0f});
    if (!o) continue;
    s.scene->release(*o);
    s.frames(1);
    stick* ragdoll = o->get<stick>();
    ragdoll->deleteJoints();
    ragdoll->createKrv(o->transform().position().xy());
    s.frames(9);
  }
  s.frames(240);
  r.ms = s.msPerFrame(frames);
  r.ragdolls = kept->count(KeptDead::Kind::Ragdoll);
  r.splashes = kept->count(KeptDead::Kind::Blood);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  int frames = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (std::atoi(a.c_str()) > 0) counts.push_back(std::atoi(a.c_str()));
  }
  if (counts.empty()) counts = {60, 120, 240};
  if (frames <= 0) frames = 300;
  game::registerAllComponents();
  KeptDead::setEnabled(false);
  const Result off = pile(counts.back(), -1, frames);
  std::printf("ragdolls cut on the sandbox, %d frames timed; with keep the dead off the pile goes: %.3f ms a frame\n",
              frames, off.ms);
  std::printf("%5s %-20s %9s %9s %10s %8s\n", "cut", "", "ragdolls", "splashes", "ms/frame", "to first");
  KeptDead::setEnabled(true);
  double base = 0;
  for (int cut : counts) {
    const Result bounded = pile(cut, -1, frames);
    const Result unbounded = pile(cut, 1 << 20, frames);
    if (base == 0) base = bounded.ms;
    const auto row = [&](const char* what, const Result& r) {
      std::printf("%5d %-20s %9zu %9zu %10.3f %8.2f\n", cut, what, r.ragdolls, r.splashes, r.ms, r.ms / base);
    };
    row("kept, bounded", bounded);
    row("kept, bound lifted", unbounded);
    std::fflush(stdout);
  }
  KeptDead::setEnabled(false);
  return 0;
}
