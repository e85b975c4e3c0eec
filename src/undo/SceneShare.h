#pragma once
#include <string>

#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// Sharing a scene, on the sandbox's main camera. Export writes the scene with its picture as a
/// slot file under a fresh name in one fixed folder (the data folder's "exports"; SDL has no
/// file dialog) and says where. A scene file comes in three ways, each read as a save is
/// (save::readSceneFile): `stickbox --open FILE` (the desktop's double click on a .stickbox file
/// runs that), a file dropped on the window, and the runner. Opening one is an edit like a
/// slot's load, so an undo brings back the scene it replaced; items from packs this game lacks
/// are skipped, and the message says so.
class SceneShare : public sb::Component {
 public:
  static constexpr const char* kTypeName = "SceneShare";
  static void reflect(sb::Fields<SceneShare>& f);

  /// Where exports go; empty means `<data folder>/exports` (defaultFolder).
  std::string folder;

  void start() override;
  void update() override;

  void onClickExport() { exportScene(); }
  /// Writes the scene to a fresh file in the exports folder; the file's path, or "" (the
  /// reason on screen).
  std::string exportScene();
  /// Writes the scene to this path (the runner's export); false with the reason in `error`.
  bool exportTo(const std::string& path, std::string& error);
  /// Opens a scene file in place of the scene; false (the reason on screen) when it was refused.
  bool importFile(const std::string& path);

  /// `<folder of the settings file>/exports`; "" when the settings live in memory only.
  static std::string defaultFolder();

 private:
  void say(const std::string& text);
  std::string exportFolder() const;
};
