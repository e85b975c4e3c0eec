#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "undo/UndoStack.h"

namespace sb {
class UiImage;
template <class T> class Fields;
}  // namespace sb

/// The player's undo and redo, on the sandbox scene's main camera. Every player edit (spawn,
/// delete, delete all, rope tie and cut, freeze, the item menu's actions, a drag that moved
/// something) is one step: a snapshot of the scene as the save captures it, taken just before
/// the edit, and restored by undo. One mechanism for every kind of edit, so no per-action
/// inverse can drift from what the action really did. Undo waits while something is dragged
/// or a rope is half tied; it works while the game is paused.
class UndoHistory : public sb::Component {
 public:
  static constexpr const char* kTypeName = "UndoHistory";
  static void reflect(sb::Fields<UndoHistory>& f);

  /// The bounds of the history: steps on both sides together, and megabytes of snapshots.
  int maxSteps = 64;
  int maxMegabytes = 64;
  /// The on-screen buttons, greyed while they have nothing to do.
  sb::Ref<sb::UiImage> undoButton;
  sb::Ref<sb::UiImage> redoButton;

  void awake() override;
  void update() override;

  /// Bound to the on-screen buttons.
  void onClickUndo() { undo(); }
  void onClickRedo() { redo(); }
  /// Takes the latest edit back; false when there is none or the scene is busy.
  bool undo();
  bool redo();
  bool canUndo() const { return stack_.canUndo() && !busy(); }
  bool canRedo() const { return stack_.canRedo() && !busy(); }
  /// A drag is under way or a rope has its first end only: undo waits for it.
  bool busy() const;

  // What the sandbox's edit hooks call.
  void editBegins();
  void editDone();
  void dragStarts();
  void dragEnds(bool moved);

  const undo::UndoStack& stack() const { return stack_; }

  /// The scene's state as the history keeps it (the save's capture, serialised compactly).
  static std::string snapshot(const sb::Scene& scene);
  /// Puts a snapshot back; false (logged) when it did not load whole. With `keepViewOf` (a
  /// capture of the scene now) the camera and the background stay as they are.
  static bool restore(sb::Scene& scene, const std::string& snapshot, const nlohmann::json* keepViewOf = nullptr);

 private:
  void commit(std::string before);
  void refreshButtons();

  undo::UndoStack stack_;
  std::optional<std::string> instant_;  // before the instant edit under way
  std::optional<std::string> drag_;     // before the drag under way
};
