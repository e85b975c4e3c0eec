#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Handle.h"

namespace sb {

class Scene;

/// The scene list and the one active scene. load(i) asks for a scene change; it happens when
/// the current frame is over (frame() or applyPending()): the old scene is destroyed whole, then
/// a new one is built from every template and scene file i. While it lives, instance() returns it,
/// so game code can change scenes from a button handler.
class SceneManager {
 public:
  /// A scene manager over this scene list; no scene is built until load() and a frame end.
  explicit SceneManager(ContentCatalog catalog);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The live scene manager, or nullptr.
  static SceneManager* instance();

  /// Runs on each new scene before its content is built (systems, screen size, ...).
  void setSceneSetup(std::function<void(Scene&)> setup) { setup_ = std::move(setup); }
  /// Runs on the active scene just before a scene change destroys it (a last save).
  void setBeforeLeave(std::function<void(Scene&)> hook) { beforeLeave_ = std::move(hook); }

  /// How many scenes the list has.
  int sceneCount() const { return catalog_.sceneCount(); }
  /// Name of scene i in the list.
  std::string sceneName(int index) const { return catalog_.sceneName(index); }
  /// The content folder's listing.
  const ContentCatalog& catalog() const { return catalog_; }

  /// Asks for scene i at the end of the current frame; an index outside the list is logged
  /// and ignored (false).
  bool load(int index);
  /// True while a load waits for the frame to end.
  bool loadPending() const { return pending_ >= 0; }
  /// Performs a waiting load now; true when a scene was built.
  bool applyPending();
  /// Runs one frame of the active scene (if any), then performs a waiting load.
  void frame(float realSeconds);

  /// The active scene, or nullptr before the first load.
  Scene* activeScene() const { return scene_.get(); }
  /// Name of the active scene ("" before the first load).
  std::string activeSceneName() const;
  /// Index of the active scene in the list (-1 before the first load).
  int activeSceneIndex() const { return active_; }
  /// What building the active scene reported.
  const BuildReport& lastReport() const { return report_; }

 private:
  ContentCatalog catalog_;
  std::function<void(Scene&)> setup_;
  std::function<void(Scene&)> beforeLeave_;
  // Shared by every scene in turn and declared before them, so a Ref kept from an old scene
  // (a script, a test) reads as none after the change instead of reaching a freed table.
  Registry registry_;
  std::unique_ptr<Scene> scene_;
  BuildReport report_;
  int pending_ = -1;
  int active_ = -1;
};

}  // namespace sb
