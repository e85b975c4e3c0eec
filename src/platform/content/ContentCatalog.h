#pragma once
#include <string>
#include <vector>

#include "platform/content/AssetNames.h"
#include "platform/content/ContentPack.h"

namespace sb {

/// What a content folder holds: every template file (templates/<subsystem>/<name>.json, in
/// path order) and the scene files in build order as scenes/scenes.json lists them
/// ({"scenes": ["menu.json", "SampleScene.json"]}; index 0 is the first scene). A scene's name
/// is its file name without ".json". Sprites (sprites/*.svg) and sounds (sounds/*.json) are
/// listed by name so the loader can check them.
class ContentCatalog {
 public:
  /// Lists a content folder; false (with errors, each logged) when scenes.json is missing, bad
  /// or names a file that is not there. Whatever could be listed stays usable.
  bool open(const std::string& dir);

  /// The folder given to open().
  const std::string& dir() const { return dir_; }
  /// Every template file, in path order.
  const std::vector<std::string>& templateFiles() const { return templateFiles_; }
  /// How many scenes the list names (files that exist only).
  int sceneCount() const { return static_cast<int>(sceneFiles_.size()); }
  /// Path of scene file i (0 <= i < sceneCount()).
  const std::string& sceneFile(int index) const;
  /// Name of scene i: its file name without ".json".
  std::string sceneName(int index) const;
  /// What open() found wrong, each already logged.
  const std::vector<std::string>& errors() const { return errors_; }
  /// The sprite and sound names the folder provides.
  const AssetNames& assets() const { return assets_; }

  /// Adds an item pack that passed its checks; its templates are built with every scene, after
  /// the folder's own. Packs are added before any scene is built.
  void addPack(ContentPack pack) { packs_.push_back(std::move(pack)); }
  /// The packs added, in the order they were.
  const std::vector<ContentPack>& packs() const { return packs_; }
  /// The pack a template comes from, by the name the scene knows it by; nullptr for the game's own.
  const ContentPack* packOf(std::string_view templateName) const;

 private:
  void error(const std::string& message);

  std::string dir_;
  std::vector<std::string> templateFiles_;
  std::vector<std::string> sceneFiles_;
  std::vector<std::string> errors_;
  AssetNames assets_;
  std::vector<ContentPack> packs_;
};

}  // namespace sb
