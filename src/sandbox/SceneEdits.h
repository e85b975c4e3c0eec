#pragma once
#include <functional>

namespace sb {
class Scene;
}

namespace sandbox {

/// The player's actions that change the scene, as each reports itself once complete.
enum class EditKind { Spawn, Delete, DeleteAll, RopeTie, RopeCut, Freeze, MenuAction, Drag, Connect, Disconnect, Toggle };

/// Desktop key commands that the sandbox recognises but a library above it carries out.
/// Back is Escape: it closes an open panel first and only otherwise leaves for the menu.
enum class SceneCommand { Undo, Redo, Save, OpenSlots, Back };

/// Who hears of the player's edits and the desktop commands: a library above the sandbox (the
/// undo history). The sandbox cannot name that library, so the game's scene set-up hands them
/// to each scene (Scene::provide) and the sandbox raises them with the scene they happen in; a
/// scene without them has nobody listening, and every member may be empty.
struct EditHooks {
  /// An instant edit is about to happen: the scene is still as it was before it.
  std::function<void(sb::Scene&)> begins;
  /// The edit that began last (or the drag in progress) is complete and changed the scene.
  std::function<void(sb::Scene&, EditKind)> done;
  /// A drag started: the scene is as it was before the pointer took hold of anything.
  std::function<void(sb::Scene&)> dragStarts;
  /// The drag ended; `moved` says whether it moved anything.
  std::function<void(sb::Scene&, bool moved)> dragEnds;
  /// A desktop command; returns whether it was carried out.
  std::function<bool(sb::Scene&, SceneCommand)> command;
};

void dragStarts(sb::Scene& scene);
void dragEnds(sb::Scene& scene, bool moved);
/// Hands a command to whoever carries it out; false when nobody did.
bool sceneCommand(sb::Scene& scene, SceneCommand command);

/// Brackets one instant edit: made just before the change, it reports the edit done when it
/// goes out of scope, unless cancel() said the action changed nothing after all.
class Edit {
 public:
  Edit(sb::Scene& scene, EditKind kind);
  ~Edit();
  Edit(const Edit&) = delete;
  Edit& operator=(const Edit&) = delete;
  void cancel() { cancelled_ = true; }

 private:
  sb::Scene& scene_;
  EditKind kind_;
  bool cancelled_ = false;
};

}  // namespace sandbox
