// The undo history's cost with 100 ragdolls (and other counts) on the shipped sandbox scene:
// the bytes one snapshot takes (as kept, CBOR, and as the save's JSON text), how many such
// steps the history's byte budget holds, and the time to take and to restore one, as ratios to
// one frame of the same scene measured in the same run.
//   bench_undo [N ...] [--frames F]   (default: N = 100, F = 120)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ComponentTypes.h"
#include "game/GameScene.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/createInstance.h"
#include "save/SceneCapture.h"
#include "undo/UndoHistory.h"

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
    game::provideGameServices(*scene);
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
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  int frames = 120;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else counts.push_back(std::atoi(a.c_str()));
  }
  if (counts.empty()) counts = {100};
  if (frames <= 0) frames = 120;
  game::registerAllComponents();
  std::printf("undo snapshots on the sandbox scene; times are means, ratios are to one frame of that scene\n");
  std::printf("%8s %12s %12s %8s %10s %10s %10s %8s %10s %8s\n", "ragdolls", "kept bytes", "JSON bytes", "kept/txt",
              "steps/64MB", "frame ms", "take ms", "take/fr", "restore ms", "rest/fr");
  for (int n : counts) {
    if (n <= 0) continue;
    Sandbox s;
    const sb::Object* stick = s.original("Stick");
    if (!stick) {
      std::printf("no Stick template in the content\n");
      return 1;
    }
    // Rows of ragdolls across the floor and above it, left to fall and tangle as players leave them.
    for (int i = 0; i < n; ++i) {
      sb::Object* o = createInstance::placeItem(*s.scene, stick, {-20.0f + static_cast<float>(i % 40), -3.0f + 2.5f * static_cast<float>(i / 40)});
      if (o) s.scene->release(*o);
    }
    s.frames(120);

    auto t0 = Clock::now();
    s.frames(frames);
    const double frameMs = msSince(t0) / frames;

    std::string snap;
    const int takes = 20;
    t0 = Clock::now();
    for (int i = 0; i < takes; ++i) snap = UndoHistory::snapshot(*s.scene);
    const double takeMs = msSince(t0) / takes;
    const std::size_t text = save::captureScene(*s.scene).dump().size();

    const int restores = 5;
    double restoreMs = 0;
    for (int i = 0; i < restores; ++i) {
      t0 = Clock::now();
      UndoHistory::restore(*s.scene, snap);
      restoreMs += msSince(t0);
      s.frames(1);  // the replaced items leave at the end of a frame, outside the timing
    }
    restoreMs /= restores;
    const double budget = 64.0 * 1024 * 1024;
    std::printf("%8d %12zu %12zu %8.3f %10.0f %10.3f %10.3f %8.2f %10.3f %8.2f\n", n, snap.size(), text,
                static_cast<double>(snap.size()) / static_cast<double>(text), budget / static_cast<double>(snap.size()),
                frameMs, takeMs, takeMs / frameMs, restoreMs, restoreMs / frameMs);
    std::fflush(stdout);
  }
  return 0;
}
