#pragma once
// A fresh headless window, sprite library and scene with a main camera for each test, plus
// pixel reading from the last frame and from PNG files.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DrawLayers.h"
#include "platform/render/LineDrawer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace sbtest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool near(Rgb o, int tol = 8) const {
    return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
  }
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};
inline constexpr Rgb kSky{20, 40, 80};

// A plain rectangle of one colour filling a 64 x 64 view box.
inline std::string solidSvg(const std::string& fill) {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
         "<rect x='0' y='0' width='64' height='64' fill='" + fill + "'/></svg>";
}

// Left half red, right half green: shows which way a sprite faces.
inline std::string halvesSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
         "<rect x='0' y='0' width='32' height='64' fill='#ff0000'/>"
         "<rect x='32' y='0' width='32' height='64' fill='#00ff00'/></svg>";
}

// Top half blue, bottom half red.
inline std::string topBottomSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
         "<rect x='0' y='0' width='64' height='32' fill='#0000ff'/>"
         "<rect x='0' y='32' width='64' height='32' fill='#ff0000'/></svg>";
}

inline Rgb pixelOf(const sb::Image& img, int x, int y) {
  EXPECT_TRUE(x >= 0 && y >= 0 && x < img.width && y < img.height) << x << "," << y;
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {-1, -1, -1};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

// Reads a PNG back into RGBA rows.
inline sb::Image loadPng(const std::string& path) {
  sb::Image out;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return out;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!c) return out;
  out.width = c->w;
  out.height = c->h;
  out.rgba.resize(static_cast<std::size_t>(c->w) * static_cast<std::size_t>(c->h) * 4);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c->w) * 4,
                static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch,
                static_cast<std::size_t>(c->w) * 4);
  SDL_FreeSurface(c);
  return out;
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 240;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    sb::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.headless = true;
    window = std::make_unique<sb::Window>(o);
    sprites = std::make_unique<sb::SpriteLibrary>(*window);
    sprites->addSvg("red", solidSvg("#ff0000"));
    sprites->addSvg("green", solidSvg("#00ff00"));
    sprites->addSvg("white", solidSvg("#ffffff"));
    sprites->addSvg("halves", halvesSvg());
    sprites->addSvg("topbottom", topBottomSvg());
    scene = std::make_unique<sb::Scene>();
    renderer = &scene->addSystem<sb::Renderer>();
    // The UI's canvases sign on with the UI system, which takes presses through input.
    scene->addSystem<sb::InputSystem>();
    scene->addSystem<sb::UiSystem>();
    renderer->use(*window, *sprites, layers);
    cameraObject = &scene->createObject("Main Camera");
    camera = &cameraObject->add<sb::Camera>();
    camera->halfHeight = 5;
    camera->background = {kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1};
  }
  void TearDown() override {
    scene.reset();
    sprites.reset();
    window.reset();
  }

  void frame() { scene->frame(1.0f / 60); }

  /// The kept backdrop picture equals one drawn afresh, on the first frame after a change and
  /// once it is only copied again.
  void expectKeptPictureIsFresh(const char* after) {
    frame();
    const sb::Image kept = window->capture();
    renderer->setCacheBackground(false);
    frame();
    const sb::Image fresh = window->capture();
    renderer->setCacheBackground(true);
    frame();
    frame();  // from here on the kept picture is copied
    EXPECT_TRUE(kept.rgba == fresh.rgba) << "after " << after;
    EXPECT_TRUE(window->capture().rgba == fresh.rgba) << "copied again after " << after;
  }

  sb::SpriteRenderer& sprite(const std::string& name, sb::Vec2 at, const std::string& layer = "Default", int order = 0,
                             sb::Vec2 size = {2, 2}) {
    sb::Object& o = scene->createObject(name + "Sprite");
    o.transform().setPosition(at);
    auto& s = o.add<sb::SpriteRenderer>();
    s.sprite = {name};
    s.layer = layer;
    s.order = order;
    s.size = size;
    return s;
  }

  // The colour of the last frame at a world point.
  Rgb at(sb::Vec2 world) const {
    const sb::Vec2 p = camera->worldToScreen(world);
    return pixelOf(window->capture(), static_cast<int>(p.x), static_cast<int>(p.y));
  }

  sb::DrawLayers layers{{"Background", "Default", "Front", "ui"}};
  std::unique_ptr<sb::Window> window;
  std::unique_ptr<sb::SpriteLibrary> sprites;
  std::unique_ptr<sb::Scene> scene;
  sb::Renderer* renderer = nullptr;
  sb::Object* cameraObject = nullptr;
  sb::Camera* camera = nullptr;
};

}  // namespace sbtest
