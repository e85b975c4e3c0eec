#pragma once
// A sandbox scene drawn into a headless window, with a cross-promotion panel on its own canvas
// and a test HTTP server on 127.0.0.1 that serves the feed and the pictures. Links the panel
// opens are recorded, never handed to a browser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/GameScene.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawLayers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformIdentity.h"
#include "platform/services/PngWriter.h"
#include "platform/services/TestHttpServer.h"
#include "platform/services/WebClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "promotion/PromoWeb.h"
#include "promotion/PromotionComponents.h"
#include "sandbox/display.h"

namespace promotest {

using Reply = sb::test::TestHttpServer::Reply;
using Request = sb::test::TestHttpServer::Request;

/// A PNG of one colour.
inline std::string solidPng(std::uint32_t w, std::uint32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px;
  for (std::uint32_t i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
  const auto bytes = sb::test::PngWriter::image(w, h, 6, px);
  return std::string(bytes.begin(), bytes.end());
}

class PanelFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 640, kH = 360;
  // The panel's rectangle on the 640 x 360 screen (the canvas is 1920 x 1080 units).
  static constexpr float kPanelX = 320, kPanelY = 180;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    promotion::registerPromotionComponents();
    sb::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.headless = true;
    window = std::make_unique<sb::Window>(o);
    sprites = std::make_unique<sb::SpriteLibrary>(*window);
    sb::setLinkOpener([this](const std::string& url) {
      std::lock_guard lock(mutex);
      opened.push_back(url);
      return true;
    });
    sb::setPlatformOverride(sb::PlatformKind::Other);
  }

  void TearDown() override {
    released = true;
    scene.reset();
    client.reset();
    sb::setLinkOpener({});
    sb::setPlatformOverride(std::nullopt);
    sprites.reset();
    window.reset();
  }

  /// A fresh scene: main camera with the scene controller, UI and drawing.
  sb::Scene& newScene() {
    scene.reset();
    scene = std::make_unique<sb::Scene>("SampleScene");
    sb::Object& cam = gametest::makeMainCamera(*scene);
    cam.get<sb::Camera>()->setScreenSize(kW, kH);
    cam.add<display>();
    scene->system<sb::Renderer>().use(*window, *sprites, layers);
    scene->provide(std::make_shared<promotion::PromoClient>(client));
    return *scene;
  }

  /// The panel as the scenes have it: its picture (hidden), a label and a frame below it, and
  /// a button bound to the panel's tap handler. T is LoadCustomAd or loadPicture.
  template <class T>
  T& addPanel(const std::string& feedPath) {
    sb::Object& canvasObject = scene->createObject("PromoCanvas");
    auto& canvas = canvasObject.add<sb::Canvas>();
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 1;
    sb::Object& panel = scene->createObject("PromoPanel", &canvasObject);
    panel.setActive(false);  // the button looks its handler up when it wakes, so set it first
    auto& rt = panel.add<sb::RectTransform>();
    rt.sizeDelta = {600, 300};
    auto& image = panel.add<sb::UiImage>();
    image.setEnabled(false);
    auto& button = panel.add<sb::Button>();
    button.target = &panel;
    button.handler = std::string(T::kTypeName) + ".onPictureUrlClick";
    sb::Object& frame = scene->createObject("Frame", &panel);
    frame.add<sb::RectTransform>();
    auto& frameImage = frame.add<sb::UiImage>();
    frameImage.raycastTarget = false;
    frameImage.tint = {1, 1, 1, 0};  // a frame shows round the picture, not over it
    frame.setActive(false);
    sb::Object& label = scene->createObject("Label", &panel);
    label.add<sb::RectTransform>();
    label.add<sb::Label>().setEnabled(false);
    T& p = panel.add<T>();
    p.imageToDisplay = &image;
    p.text = &label;
    p.okvir = &frame;
    p.url2 = server.url(feedPath);
    panel.setActive(true);
    return p;
  }

  void frame() {
    scene->frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  /// Runs frames until `done` holds, at most about 10 s of them.
  template <class Pred>
  bool runUntil(Pred done) {
    for (int i = 0; i < 5000; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  void tapPanel() {
    sb::Input& in = scene->system<sb::InputSystem>().input();
    in.pointerDown({kPanelX, kPanelY});
    frame();
    in.pointerUp({kPanelX, kPanelY});
    frame();
  }
  std::vector<std::string> openedLinks() {
    std::lock_guard lock(mutex);
    return opened;
  }
  /// Holds a handler until the test ends or lets go (bounded, so a stuck test still ends).
  void holdUntilReleased() {
    for (int i = 0; i < 1000 && !released && !server.stopping(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  sb::test::TestHttpServer server;
  std::shared_ptr<sb::WebClient> client = std::make_shared<sb::WebClient>(promotion::PromoWeb::limits());
  std::atomic<bool> released{false};
  std::unique_ptr<sb::Window> window;
  std::unique_ptr<sb::SpriteLibrary> sprites;
  sb::DrawLayers layers{{"Default", "ui"}};
  std::unique_ptr<sb::Scene> scene;
  std::mutex mutex;
  std::vector<std::string> opened;
};

}  // namespace promotest
