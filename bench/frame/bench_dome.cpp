// The whole frame of the 200-ragdoll dome (content/scripts/sandbox_dome.txt played headless
// through the game), beside its two halves measured in the same run: physics alone (the frame
// without drawing: steps, game logic, sound), drawing alone (the frame's picture worked out
// and painted, nothing stepped), and the whole frame with the physics stepping beside the
// painting and after it on one thread. Wall-clock medians; one frame is one physics step
// ("step": the part of the physics frame inside the physics world: Box2D and the write-back;
// "work out" and "paint": the drawing's two halves, the first of which stays on the game's
// thread while the second runs beside the step).
//   bench_dome [--frames F] [--rounds R] [--size WxH] [--content DIR]   (default 30, 3, 1920x1080)
// Each round runs F frames of each kind, one of each in turn (the heap goes on moving
// meanwhile, and one more frame each time sets up a picture to paint beside); the table gives
// each round and the medians, with frame / max(physics, drawing) for the overlap
// and frame / (physics + drawing) for one thread.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "app/Script.h"
#include "game/ComponentTypes.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#ifndef STICKBOX_CONTENT_DIR
#define STICKBOX_CONTENT_DIR ""
#endif

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Processor time of all the process's threads, in ms.
double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int countFrames(const std::vector<app::ScriptCommand>& script) {
  int frames = 0;
  // A wait runs its frames; a tap or a key takes about two (pressed, let go).
  for (const app::ScriptCommand& c : script) frames += c.kind == app::ScriptCommand::Kind::Wait ? c.count : 2;
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 30, rounds = 3, width = 1920, height = 1080;
  std::string content = STICKBOX_CONTENT_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) continue;
    else {
      std::fprintf(stderr, "usage: bench_dome [--frames F] [--rounds R] [--size WxH] [--content DIR]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  game::registerAllComponents();

  app::GameLoop::Setup setup;
  setup.contentDir = content;
  setup.headless = true;
  setup.started = Clock::now();
  // The script's own screenshot and dump go where they bother nobody.
  setup.outDir = (std::filesystem::temp_directory_path() / "bench_dome").string();
  std::filesystem::create_directories(setup.outDir);
  std::string error;
  if (!app::Script::load(content + "/scripts/sandbox_dome.txt", setup.script, error)) {
    std::fprintf(stderr, "bench_dome: %s\n", error.c_str());
    return 1;
  }
  const int scriptFrames = countFrames(setup.script);
  auto game = std::make_unique<app::GameLoop>(setup);
  if (!game->open()) return 1;
  sb::Window::instance()->setHeadlessSize(width, height);
  // The dome as the script builds it.
  const auto built = Clock::now();
  if (game->runHeadless(scriptFrames + 1, "", "") != 0) return 1;
  sb::Scene* scene = game->activeScene();
  if (!scene || !scene->findSystem<sb::Renderer>()) return 1;
  sb::Renderer& renderer = scene->system<sb::Renderer>();
  sb::PhysicsWorld& world = scene->system<sb::PhysicsWorld>();
  const float step = scene->time().fixedDeltaTime();
  std::printf("dome built in %.1f s (%d frames); %dx%d, %d bodies (%d awake), %d contacts, one step of %.3f s a frame\n",
              msSince(built) / 1000.0, scriptFrames, width, height, world.bodyCount(), world.awakeBodyCount(),
              world.contactCount(), step);
  std::printf("%6s %11s %9s %11s %10s %9s %14s %14s %10s %10s\n", "round", "physics ms", "(step)", "drawing ms",
              "(work out)", "(paint)", "frame beside", "frame after", "beside/max", "after/sum");
  std::vector<double> physics, steps, drawing, workOut, paint, beside, after, besideCores;
  auto timed = [](auto&& one) {
    const auto t = Clock::now();
    one();
    return msSince(t);
  };
  for (int r = 0; r < rounds; ++r) {
    // The heap goes on moving, and its cost with it: each kind takes its turn frame by frame,
    // so the four figures of a round come from the same stretch of the heap's life.
    std::vector<double> p, s, d, w, pa, b, a, cores;
    for (int f = 0; f < frames; ++f) {
      renderer.setPaintBesideStep(false);
      renderer.setDrawMode(sb::Renderer::DrawMode::OnRequest);
      p.push_back(timed([&] { game->frame(step); }));
      s.push_back(world.lastStepMs());
      d.push_back(timed([&] {
        renderer.requestDraw();
        renderer.draw(*scene);
      }));
      // The same picture in its two halves: worked out (left waiting), then painted.
      renderer.setPaintBesideStep(true);
      w.push_back(timed([&] {
        renderer.requestDraw();
        renderer.draw(*scene);
      }));
      pa.push_back(timed([&] { renderer.setPaintBesideStep(false); }));
      renderer.setDrawMode(sb::Renderer::DrawMode::EveryFrame);
      a.push_back(timed([&] { game->frame(step); }));
      renderer.setPaintBesideStep(true);
      game->frame(step);  // leaves a picture to paint beside the next step
      const double cpu0 = processCpuMs();
      b.push_back(timed([&] { game->frame(step); }));
      cores.push_back((processCpuMs() - cpu0) / b.back());
    }
    renderer.setPaintBesideStep(false);
    physics.push_back(median(p));
    steps.push_back(median(s));
    drawing.push_back(median(d));
    workOut.push_back(median(w));
    paint.push_back(median(pa));
    beside.push_back(median(b));
    after.push_back(median(a));
    besideCores.push_back(median(cores));
    std::printf("%6d %11.2f %9.2f %11.2f %10.2f %9.2f %14.2f %14.2f %10.2f %10.2f\n", r + 1, physics.back(), steps.back(),
                drawing.back(), workOut.back(), paint.back(), beside.back(), after.back(),
                beside.back() / std::max(physics.back(), drawing.back()), after.back() / (physics.back() + drawing.back()));
    std::fflush(stdout);
  }
  const double p = median(physics), d = median(drawing), b = median(beside), a = median(after);
  std::printf("%6s %11.2f %9.2f %11.2f %10.2f %9.2f %14.2f %14.2f %10.2f %10.2f\n", "median", p, median(steps), d,
              median(workOut), median(paint), b, a, b / std::max(p, d), a / (p + d));
  std::printf("frames per second: %.1f beside, %.1f after (awake at the end: %d)\n", 1000.0 / b, 1000.0 / a,
              world.awakeBodyCount());
  // Below about (step + paint) / frame the two threads waited for a core: the machine is busy.
  std::printf("cores the process used in a frame beside: %.2f (median of the rounds' medians)\n", median(besideCores));
  return 0;
}
