// The shipped sandbox with ragdolls in it looks the same whether the renderer takes its
// short cuts (sprites cut to the screen, scaled ones stretched once, the backdrop kept as one
// picture, opaque pictures copied without blending) or draws every sprite whole, at the zoom it opens with and closer in.
// A save's picture shows its world without the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/HeadlessRun.h"
#include "common/TempDir.h"
#include "game/ComponentTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/setup/HeadlessGame.h"
#include "platform/ui/Canvas.h"
#include "sandbox/createInstance.h"
#include "save/SlotStore.h"
#include "save/Thumbnail.h"
#include "undo/SlotsPanel.h"

namespace {

constexpr int kW = 640, kH = 360;

struct ShippedSandbox : sb::HeadlessGame {
  ShippedSandbox() : HeadlessGame(sbtest::shipped("").string(), kW, kH) { open(1); }  // the sandbox
  sb::Renderer& renderer() { return scene().system<sb::Renderer>(); }
  sb::Camera& camera() { return *scene().mainCamera()->get<sb::Camera>(); }

  sb::Image draw(bool shortCuts) {
    renderer().setClipToScreen(shortCuts);
    renderer().setCacheBackground(shortCuts);
    renderer().setUnblendedOpaque(shortCuts);
    for (int i = 0; i < 2; ++i) {  // the second frame copies what the first kept
      renderer().requestDraw();
      renderer().draw(scene());
    }
    return window->capture();
  }
};

// Pixels of `cut` with no match within 4 levels among the same pixel of `whole` and its eight
// neighbours: SDL may take a texel boundary one pixel earlier on a cut quad, and its smoothing
// of a cut limb rounds a few levels apart here and there, but a missing piece, a seam blended
// twice, a stale backdrop or a wrong colour has no such match.
int unmatched(const sb::Image& whole, const sb::Image& cut) {
  auto px = [](const sb::Image& img, int x, int y, int c) {
    return static_cast<int>(img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]);
  };
  int count = 0;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = std::clamp(x + dx, 0, whole.width - 1), ny = std::clamp(y + dy, 0, whole.height - 1);
          found = true;
          for (int c = 0; c < 3; ++c) found = found && std::abs(px(cut, x, y, c) - px(whole, nx, ny, c)) <= 4;
        }
      count += found ? 0 : 1;
    }
  return count;
}

TEST(SandboxPicture, ShortCutsLeaveTheSandboxWithRagdollsAsItWas) {
  game::registerAllComponents();
  ShippedSandbox box;
  sb::Scene& scene = box.scene();
  const sb::Object* stick = nullptr;
  for (const sb::Object* t : scene.templates())
    if (t->name() == "Stick") stick = t;
  ASSERT_NE(stick, nullptr);
  for (int i = 0; i < 8; ++i) {
    sb::Object* o = createInstance::placeItem(scene, stick, box.camera().screenToWorld({80.0f + 60.0f * i, 100}));
    ASSERT_NE(o, nullptr);
    scene.release(*o);
    for (int f = 0; f < 10; ++f) box.scenes->frame(1.0f / 60);
  }
  const float opening = box.camera().halfHeight;
  for (float zoom : {opening, opening * 0.4f}) {
    box.camera().halfHeight = zoom;
    const sb::Image whole = box.draw(false);
    const sb::Image cut = box.draw(true);
    ASSERT_EQ(whole.rgba.size(), cut.rgba.size());
    EXPECT_EQ(unmatched(whole, cut), 0) << "half height " << zoom;
  }
}

TEST(SandboxPicture, ASavesPictureIsOfTheWorldWithoutTheControls) {
  game::registerAllComponents();
  sbtest::TempDir dir;
  ShippedSandbox box;
  sb::Scene& scene = box.scene();
  SlotsPanel* panel = scene.onMainCamera<SlotsPanel>();
  ASSERT_NE(panel, nullptr);
  panel->folder = dir.file("saves");
  // Ragdolls standing in view: their small parts are drawn in runs, the last of which must be
  // in the picture too.
  const sb::Object* stick = nullptr;
  for (const sb::Object* t : scene.templates())
    if (t->name() == "Stick") stick = t;
  ASSERT_NE(stick, nullptr);
  for (int i = 0; i < 4; ++i) {
    sb::Object* o = createInstance::placeItem(scene, stick, box.camera().screenToWorld({300.0f + 120.0f * i, 300}));
    ASSERT_NE(o, nullptr);
    scene.release(*o);
  }
  for (int f = 0; f < 10; ++f) box.scenes->frame(1.0f / 60);
  const sb::Image withControls = save::makeThumbnail(box.draw(true));
  // Saved from the open panel too, which covers most of the screen.
  panel->open();
  box.draw(true);
  ASSERT_TRUE(panel->saveTo("slot1"));
  save::SlotData saved;
  std::string error;
  ASSERT_TRUE(save::SlotStore(panel->folder).read("slot1", saved, error)) << error;
  panel->close();

  // The same world drawn with every canvas put away.
  for (sb::Object* root : scene.roots())
    if (root->get<sb::Canvas>()) root->setActive(false);
  const sb::Image worldOnly = save::makeThumbnail(box.draw(true));
  ASSERT_EQ(saved.thumbnail.width, worldOnly.width);
  ASSERT_EQ(saved.thumbnail.height, worldOnly.height);
  EXPECT_EQ(unmatched(worldOnly, saved.thumbnail), 0);
  EXPECT_GT(unmatched(withControls, saved.thumbnail), worldOnly.width * worldOnly.height / 50)
      << "the controls are there to be left out";
}

}  // namespace
