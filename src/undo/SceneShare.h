#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Label;
template <class T> class Fields;
}  // namespace sb

/// Sharing a scene, on the sandbox's main camera. Export writes the scene with its picture as a
/// slot file into one folder (the data folder's "exports"; the game has no file dialog to pick
/// any other) under the name the player types while the saves panel is open, or a dated one,
/// never over a file already there, and says where. Enter exports too. A scene file comes in three ways, each read as a save is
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
  /// Shows the name typed for the next export (or a hint while there is none).
  sb::Ref<sb::Label> nameLabel;

  void start() override;
  void update() override;

  void onClickExport() { exportScene(); }
  /// The name field: opens the screen keyboard.
  void onClickExportName();
  /// Writes the scene to the exports folder under the typed name (or a dated one when none
  /// is typed); the file's path, or "" (the reason on screen).
  std::string exportScene();
  /// The name the next export takes, as typed.
  const std::string& typedName() const { return name_; }
  void setTypedName(std::string name);
  /// Writes the scene to this path (the runner's export); false with the reason in `error`.
  bool exportTo(const std::string& path, std::string& error);
  /// Opens a scene file in place of the scene; false (the reason on screen) when it was refused.
  bool importFile(const std::string& path);

  /// `<folder of the settings file>/exports`; "" when the settings live in memory only.
  static std::string defaultFolder();

 private:
  void say(const std::string& text);
  std::string exportFolder() const;
  void showName();

  std::string name_;
  bool keyboardShown_ = false;
};
