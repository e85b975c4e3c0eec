// Zooming a full sandbox in and out the way the game's window draws it (frames that do not wait
// for pictures being rasterised): the worst frame of each zoom step, the frames between, and
// the memory the sprite pictures take.
//   bench_zoom [--content DIR] [--size WxH] [--steps N] [--frames F] [--unbounded] [--per-sprite]
// Every item of the sandbox is spawned once over the screen; then N zoom steps (default 20) of
// one wheel notch go in to the closest zoom and out to the farthest and back, each followed by
// F frames (default 20). --unbounded keeps every picture size ever drawn (no byte bound), to
// compare; --per-sprite draws every sprite with a call of its own. Peak RSS is the process's.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/setup/HeadlessGame.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/createInstance.h"

#ifndef STICKBOX_CONTENT_DIR
#define STICKBOX_CONTENT_DIR ""
#endif

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

constexpr int kSandboxScene = 1;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNotch = 0.5f;  // the desktop wheel's zoom per notch

double residentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = STICKBOX_CONTENT_DIR;
  int width = 1920, height = 1080, steps = 20, frames = 20;
  bool unbounded = false, perSprite = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) continue;
    else if (a == "--steps" && i + 1 < argc) steps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--unbounded") unbounded = true;
    else if (a == "--per-sprite") perSprite = true;
    else {
      std::fprintf(stderr, "usage: bench_zoom [--content DIR] [--size WxH] [--steps N] [--frames F] [--unbounded] [--per-sprite]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  game::registerAllComponents();

  sb::HeadlessGame game(content, width, height, [](sb::Scene& s) { s.time().setMaxStepsPerFrame(3); });
  game.open(kSandboxScene);
  if (unbounded) game.sprites->setKeptBytesLimit(SIZE_MAX);
  sb::Scene& scene = game.scene();
  sb::Renderer& renderer = scene.system<sb::Renderer>();
  renderer.setWaitForPictures(false);
  renderer.setBatchSprites(!perSprite);
  sb::Camera* cam = scene.mainCamera() ? scene.mainCamera()->get<sb::Camera>() : nullptr;
  if (!cam) {
    std::fprintf(stderr, "bench_zoom: the sandbox has no camera\n");
    return 1;
  }
  auto drawFrame = [&] {
    game.scenes->frame(kFrame);
    const auto t = Clock::now();
    renderer.requestDraw();
    renderer.draw(scene);
    return msSince(t);
  };

  // Every item once, in rows over the screen.
  const std::vector<sb::Object*> items = scene.templates();
  const int perRow = 12;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float x = static_cast<float>(width) * (0.06f + 0.88f * static_cast<float>(i % perRow) / (perRow - 1));
    const float y = static_cast<float>(height) * (0.12f + 0.12f * static_cast<float>(i / perRow));
    if (sb::Object* o = createInstance::placeItem(scene, items[i], cam->screenToWorld({x, y}))) scene.release(*o);
  }
  for (int i = 0; i < 120; ++i) drawFrame();
  const double settledMiB = residentMiB();

  std::vector<double> worst, rest;
  float direction = -1;  // in first
  for (int step = 0; step < steps; ++step) {
    float next = cam->halfHeight + direction * kNotch;
    if (next < sandbox::kMinHalfHeight - 1e-3f || next > sandbox::kMaxHalfHeight + 1e-3f) {
      direction = -direction;
      next = cam->halfHeight + direction * kNotch;
    }
    cam->halfHeight = next;
    double stepWorst = 0;
    for (int f = 0; f < frames; ++f) {
      const double ms = drawFrame();
      stepWorst = std::max(stepWorst, ms);
      rest.push_back(ms);
    }
    worst.push_back(stepWorst);
  }
  std::sort(worst.begin(), worst.end());
  std::sort(rest.begin(), rest.end());
  std::printf("%zu items at %dx%d, %d zoom steps of %d frames%s%s\n", items.size(), width, height, steps, frames,
              unbounded ? ", every size kept" : "", perSprite ? ", a call per sprite" : "");
  std::printf("%-34s %10.2f\n", "worst frame of a zoom step, ms", worst.back());
  std::printf("%-34s %10.2f\n", "median worst of a step, ms", worst[worst.size() / 2]);
  std::printf("%-34s %10.2f\n", "median frame, ms", rest[rest.size() / 2]);
  std::printf("%-34s %10.1f\n", "resident before zooming, MiB", settledMiB);
  std::printf("%-34s %10.1f\n", "resident after zooming, MiB", residentMiB());
  std::printf("%-34s %10.1f\n", "peak resident, MiB", peakMiB());
  std::printf("%-34s %10.1f\n", "sprite pictures kept, MiB",
              static_cast<double>(game.sprites->keptBytes()) / (1024.0 * 1024.0));
  return 0;
}
