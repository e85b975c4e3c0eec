// What idle connectors cost a frame: the shipped sandbox scene with rows of crates resting on
// the floor, once with N connectors between them (welds, hinges, motors switched off, springs
// and pins in turn) and once the same crates without any, both measured in this run, the two
// scenes taking turns so a busy machine slows both alike.
//   bench_connectors [N] [--frames F] [--rounds R]   (default N = 100, F = 200, R = 5)
// Prints the median ms of one frame of each and their ratio, for the frame's updates and
// physics alone and for the frame drawn by the software renderer at 1280x720 (the markers
// drawn too); 1.0 means the connectors cost nothing while the build rests.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "build/Connector.h"
#include "game/ComponentTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/setup/HeadlessGame.h"
#include "sandbox/createInstance.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

constexpr float kFrame = 1.0f / 60;
// Crates side by side with a hair between them, in rows stacked on the floor.
constexpr int kPerRow = 34;
constexpr float kPitch = 1.05f;
constexpr float kFloorTop = -5.6f;

constexpr int kSandboxScene = 1;

struct Sandbox {
  sb::HeadlessGame game{STICKBOX_CONTENT_DIR, 1280, 720};
  sb::Scene* scene = nullptr;
  std::vector<sb::Object*> crates;

  explicit Sandbox(int count, int connectors) {
    game.open(kSandboxScene);
    scene = &game.scene();
    const sb::Object* crate = nullptr;
    for (sb::Object* t : scene->templates())
      if (t->name() == "sandboxCrate") crate = t;
    if (!crate) {
      std::fprintf(stderr, "bench_connectors: no sandboxCrate template in the content\n");
      std::exit(1);
    }
    for (int i = 0; i < count; ++i) {
      const float x = (static_cast<float>(i % kPerRow) - kPerRow / 2.0f) * kPitch;
      const float y = kFloorTop + 0.5f + static_cast<float>(i / kPerRow) * 1.02f;
      sb::Object* o = createInstance::placeItem(*scene, crate, {x, y});
      if (o) {
        o->setActive(true);
        crates.push_back(o);
      }
    }
    frames(120);
    // Each joins a crate to its right-hand neighbour in the row (a pin holds the crate where
    // it rests), the kinds in turn; motors are made off, as a switch leaves them.
    int made = 0;
    for (std::size_t i = 0; made < connectors && i < crates.size(); ++i) {
      const build::Kind kind = build::kKinds[static_cast<std::size_t>(made) % std::size(build::kKinds)];
      sb::Object& a = *crates[i];
      sb::Object* b = (i + 1) % kPerRow != 0 && i + 1 < crates.size() ? crates[i + 1] : nullptr;
      const sb::Vec2 pa = a.transform().position().xy();
      build::Settings s;
      s.motorOn = false;
      build::Connector* c = nullptr;
      if (kind == build::Kind::Pin || !b) {
        c = build::connect(*scene, build::Kind::Pin, a, nullptr, pa, pa, s);
      } else {
        const sb::Vec2 pb = b->transform().position().xy();
        const sb::Vec2 mid = (pa + pb) * 0.5f;
        c = kind == build::Kind::Spring ? build::connect(*scene, kind, a, b, pa, pb, s)
                                        : build::connect(*scene, kind, a, b, mid, mid, s);
      }
      if (c) ++made;
    }
    if (made < connectors) {
      std::fprintf(stderr, "bench_connectors: made %d connectors of %d\n", made, connectors);
      std::exit(1);
    }
    // Left to come to rest and fall asleep, as a finished build does.
    frames(600);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.scenes->frame(kFrame);
  }
  double frameMs() {
    const auto t = Clock::now();
    game.scenes->frame(kFrame);
    return msSince(t);
  }
  double drawnFrameMs() {
    sb::Renderer& r = scene->system<sb::Renderer>();
    const auto t = Clock::now();
    r.requestDraw();
    game.scenes->frame(kFrame);
    return msSince(t);
  }
  int awake() const {
    const auto* physics = scene->findSystem<sb::PhysicsWorld>();
    return physics ? physics->awakeBodyCount() : -1;
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int count = 100, frames = 200, rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (std::atoi(a.c_str()) > 0) count = std::atoi(a.c_str());
    else {
      std::fprintf(stderr, "usage: bench_connectors [N] [--frames F] [--rounds R]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  game::registerAllComponents();
  Sandbox bare(count, 0);
  Sandbox built(count, count);
  std::vector<double> bareMs, builtMs, bareDrawn, builtDrawn;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < frames; ++i) bareMs.push_back(bare.frameMs());
    for (int i = 0; i < frames; ++i) builtMs.push_back(built.frameMs());
    for (int i = 0; i < frames; ++i) bareDrawn.push_back(bare.drawnFrameMs());
    for (int i = 0; i < frames; ++i) builtDrawn.push_back(built.drawnFrameMs());
  }
  std::printf("idle connectors on the sandbox scene, %d crates; median ms of one frame\n", count);
  std::printf("%-8s %12s %8s %8s %12s %8s\n", "frame", "connectors", "awake", "live", "ms/frame", "ratio");
  for (const bool drawn : {false, true}) {
    const double a = median(drawn ? bareDrawn : bareMs), b = median(drawn ? builtDrawn : builtMs);
    const char* what = drawn ? "drawn" : "update";
    std::printf("%-8s %12d %8d %8zu %12.4f %8.3f\n", what, 0, bare.awake(), build::connectorsOf(*bare.scene).size(), a,
                1.0);
    std::printf("%-8s %12d %8d %8zu %12.4f %8.3f\n", what, count, built.awake(),
                build::connectorsOf(*built.scene).size(), b, a > 0 ? b / a : 0);
  }
  return 0;
}
