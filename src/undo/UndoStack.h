#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace undo {

/// The undo and redo sides of the history: scene snapshots in their compact serialised form,
/// bounded by a number of steps and a number of bytes over both sides together. Past either
/// bound the oldest undo steps go first, then the farthest redo steps, so the bound always
/// holds; a single snapshot larger than the whole byte budget is not kept at all.
class UndoStack {
 public:
  struct Limits {
    std::size_t steps = 64;
    std::size_t bytes = std::size_t{64} << 20;
  };

  UndoStack() = default;
  explicit UndoStack(Limits limits) : limits_(limits) {}

  /// A new action: `before` is the scene as it was before it. Whatever was undone can no
  /// longer be redone.
  void push(std::string before);
  /// Takes the latest action back: `current` (the scene now) goes to the redo side and the
  /// state to restore comes back; none when there is nothing to undo.
  std::optional<std::string> undo(std::string current);
  /// Does the latest undone action again: `current` goes back to the undo side.
  std::optional<std::string> redo(std::string current);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }
  /// Bytes of every snapshot held, both sides.
  std::size_t bytes() const { return bytes_; }
  const Limits& limits() const { return limits_; }
  void setLimits(Limits limits);
  void clear();

 private:
  void trim();

  Limits limits_;
  std::deque<std::string> undo_;  // oldest first
  std::deque<std::string> redo_;  // next to redo first
  std::size_t bytes_ = 0;
};

}  // namespace undo
