#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/render/DrawLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"

namespace sb {

class Scene;

/// The game's services over a content folder without a screen or a sound card: a headless
/// window of the given size, the folder's sprites and layers, silent sound, and a scene manager
/// whose scenes get the game's systems (addSceneSystems) drawing only on request. For
/// benchmarks and picture tests that want the real sandbox; `extra` runs on each new scene
/// after that. Members are destroyed scenes first, window last. `windowed` opens a real window
/// instead (the accelerated renderer where there is one), for benchmarks of what a player sees.
struct HeadlessGame {
  HeadlessGame(const std::string& content, int width, int height,
               std::function<void(Scene&)> extra = {}, bool windowed = false);

  Scene& scene() { return *scenes->activeScene(); }
  /// Loads the scene at `index` of the content's scene list and makes it the active one.
  void open(int index);

  std::unique_ptr<Window> window;
  std::unique_ptr<SpriteLibrary> sprites;
  std::unique_ptr<DrawLayers> layers;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<SceneManager> scenes;
};

}  // namespace sb
