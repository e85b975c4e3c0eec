// The sandbox frame drawn by the software renderer, against the cheapest frame there is (one
// full-screen opaque texture copy), both measured in this run so a busy machine moves both.
//   bench_frame [--frames F] [--content DIR] [--size WxH] [--ragdolls N] [--per-sprite] [--window]   (default F = 60)
// Prints ms per frame and frame/floor for 1280x720 and 1920x1080 with 0, 50 and 100 ragdolls
// (--size and --ragdolls keep one of them, for a profiler; --per-sprite draws every sprite with a
// call of its own instead of in runs from shared pages, to compare; --window draws in a real window,
// with the accelerated renderer where there is one, instead of the software one).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "game/GameScene.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/detail/WindowImpl.h"
#include "platform/setup/HeadlessGame.h"
#include "sandbox/createInstance.h"

#ifndef STICKBOX_CONTENT_DIR
#define STICKBOX_CONTENT_DIR ""
#endif

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

constexpr int kSandboxScene = 1;
constexpr float kFrame = 1.0f / 60.0f;
bool gBatch = true;
bool gWindow = false;

// The median of `frames` timed calls, after a few untimed ones that fill the caches.
template <class F>
double medianMs(int frames, F&& drawOne) {
  for (int i = 0; i < 5; ++i) drawOne();
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t = Clock::now();
    drawOne();
    ms.push_back(msSince(t));
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

double floorMs(sb::Window& window, int frames) {
  SDL_Renderer* r = window.impl().renderer;
  const int w = window.pixelWidth(), h = window.pixelHeight();
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xff336699u);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  const double ms = medianMs(frames, [&] {
    int fw = 0, fh = 0;
    window.impl().beginFrame(fw, fh);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    window.impl().endFrame();
  });
  SDL_DestroyTexture(tex);
  return ms;
}

struct Sandbox : sb::HeadlessGame {
  Sandbox(const std::string& content, int width, int height)
      : HeadlessGame(
            content, width, height,
            [](sb::Scene& s) {
              game::provideGameServices(s);
              s.time().setMaxStepsPerFrame(3);
            },
            gWindow) {
    open(kSandboxScene);
    scene().system<sb::Renderer>().setBatchSprites(gBatch);
  }

  // Ragdolls in a row across the middle of the screen, dropped and left to settle, the way a
  // player fills the view.
  void spawn(int count) {
    sb::Scene& s = scene();
    const sb::Object* stick = nullptr;
    for (const sb::Object* t : s.templates())
      if (t->name() == "Stick") stick = t;
    const sb::Camera* cam = s.mainCamera() ? s.mainCamera()->get<sb::Camera>() : nullptr;
    if (!stick || !cam) {
      std::fprintf(stderr, "bench_frame: the sandbox has no Stick template or no camera\n");
      std::exit(1);
    }
    const float w = static_cast<float>(window->pixelWidth()), h = static_cast<float>(window->pixelHeight());
    for (int i = 0; i < count; ++i) {
      const float x = w * (0.1f + 0.8f * static_cast<float>(i % 25) / 24.0f);
      const float y = h * (0.15f + 0.1f * static_cast<float>(i / 25));
      if (sb::Object* o = createInstance::placeItem(s, stick, cam->screenToWorld({x, y}))) s.release(*o);
      scenes->frame(kFrame);
    }
    for (int i = 0; i < 120; ++i) scenes->frame(kFrame);
  }

  // The very first frame, every picture still to be rasterised.
  double firstFrameMs(bool whole) {
    sb::Renderer& r = scene().system<sb::Renderer>();
    r.setWaitForPictures(whole);
    const auto t = Clock::now();
    r.requestDraw();
    r.draw(scene());
    const double ms = msSince(t);
    r.setWaitForPictures(true);
    return ms;
  }

  double frameMs(int frames) {
    sb::Renderer& r = scene().system<sb::Renderer>();
    return medianMs(frames, [&] {
      r.requestDraw();
      r.draw(scene());
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  int frames = 60;
  std::string content = STICKBOX_CONTENT_DIR;
  int onlyWidth = 0, onlyHeight = 0, onlyRagdolls = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &onlyWidth, &onlyHeight) == 2) continue;
    else if (a == "--ragdolls" && i + 1 < argc) onlyRagdolls = std::atoi(argv[++i]);
    else if (a == "--per-sprite") gBatch = false;
    else if (a == "--window") gWindow = true;
    else {
      std::fprintf(stderr, "usage: bench_frame [--frames F] [--content DIR] [--size WxH] [--ragdolls N] [--per-sprite] [--window]\n");
      return 2;
    }
  }
  if (!gWindow) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  game::registerAllComponents();

  const int sizes[][2] = {{1280, 720}, {1920, 1080}};
  // The sandbox's first frame, whole (waiting for every picture) and as the window draws it
  // (waiting at most its budget): each in a fresh sandbox, so nothing is rasterised yet.
  std::printf("%-10s %14s %14s %8s\n", "size", "first whole ms", "first window", "ratio");
  for (const auto& size : sizes) {
    if (onlyWidth > 0 && (size[0] != onlyWidth || size[1] != onlyHeight)) continue;
    const double whole = Sandbox(content, size[0], size[1]).firstFrameMs(true);
    const double window = Sandbox(content, size[0], size[1]).firstFrameMs(false);
    std::printf("%4dx%-5d %14.2f %14.2f %8.2f\n", size[0], size[1], whole, window, window / whole);
  }
  std::printf("%-10s %9s %10s %10s %8s\n", "size", "ragdolls", "ms/frame", "floor ms", "ratio");
  for (const auto& size : sizes) {
    if (onlyWidth > 0 && (size[0] != onlyWidth || size[1] != onlyHeight)) continue;
    for (int ragdolls : {0, 50, 100}) {
      if (onlyRagdolls >= 0 && ragdolls != onlyRagdolls) continue;
      Sandbox box(content, size[0], size[1]);
      box.spawn(ragdolls);
      const double ms = box.frameMs(frames);
      const double floor = floorMs(*box.window, frames);
      std::printf("%4dx%-5d %9d %10.2f %10.2f %8.2f\n", size[0], size[1], ragdolls, ms, floor, ms / floor);
      std::fflush(stdout);
    }
  }
  return 0;
}
