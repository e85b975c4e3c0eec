// The tanks as the shipped sandbox draws them: a tank come to rest on the ground shows its
// tracks on the ground, not floating over it on a collider deeper than its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/HeadlessRun.h"
#include "game/ComponentTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/setup/HeadlessGame.h"
#include "sandbox/createInstance.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr float kGroundTop = -5.6f;  // the shipped sandbox's ground

struct ShippedSandbox : sb::HeadlessGame {
  ShippedSandbox() : HeadlessGame(sbtest::shipped("").string(), kW, kH) { open(1); }
  sb::Camera& camera() { return *scene().mainCamera()->get<sb::Camera>(); }
  sb::Image draw() {
    auto& renderer = scene().system<sb::Renderer>();
    renderer.requestDraw();
    renderer.draw(scene());
    return window->capture();
  }
};

// The same scene drawn twice gives the same pixels, so any clear change is the tank's (its dark
// tracks lie only a few levels from the dark backdrop behind them).
bool differs(const sb::Image& a, const sb::Image& b, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
  int change = 0;
  for (std::size_t c = 0; c < 3; ++c) change += std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
  return change > 4;
}

TEST(TankPicture, EachTankStandsOnTheGroundOnItsTracks) {
  game::registerAllComponents();
  for (const char* name : {"tenk1", "tenk2", "tenk3"}) {
    SCOPED_TRACE(name);
    ShippedSandbox box;
    sb::Scene& scene = box.scene();
    const sb::Object* tmpl = nullptr;
    for (const sb::Object* t : scene.templates())
      if (t->name() == name) tmpl = t;
    ASSERT_NE(tmpl, nullptr);
    sb::Object* tank = createInstance::placeItem(scene, tmpl, {0, -3});
    ASSERT_NE(tank, nullptr);
    scene.release(*tank);
    for (int f = 0; f < 180; ++f) box.scenes->frame(1.0f / 60);
    ASSERT_NEAR(tank->transform().rotation(), 0, 1) << "level on flat ground";

    const sb::Image with = box.draw();
    tank->get<sb::SpriteRenderer>()->setEnabled(false);
    const sb::Image without = box.draw();
    // The lowest row the tank's picture paints, across the middle of its hull.
    const float left = box.camera().worldToScreen({tank->transform().position().x - 1, 0}).x;
    const float right = box.camera().worldToScreen({tank->transform().position().x + 1, 0}).x;
    int lowest = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = static_cast<int>(left); x <= static_cast<int>(right); ++x)
        if (differs(with, without, x, y)) lowest = y;
    ASSERT_GE(lowest, 0) << "the tank is drawn";
    const float ground = box.camera().worldToScreen({0, kGroundTop}).y;
    EXPECT_NEAR(static_cast<float>(lowest), ground, 2.5f) << "pixels: the tracks meet the ground";
  }
}

}  // namespace
