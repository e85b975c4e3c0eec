/*
 * Keeps snapshots on either side of the present scene, which the caller hands in on each move. The
 * back of the undo side and the front of the redo side lie nearest the present, and bytes_ has to
 * follow each insertion and removal for the limits to hold.
 */
#include "undo/UndoStack.h"

#include <utility>

namespace undo {

void UndoStack::push(std::string before) {
  for (const std::string& s : redo_) bytes_ -= s.size();
  redo_.clear();
  bytes_ += before.size();
  undo_.push_back(std::move(before));
  trim();
}

std::optional<std::string> UndoStack::undo(std::string current) {
  if (undo_.empty()) return std::nullopt;
  std::string back = std::move(undo_.back());
  undo_.pop_back();
  bytes_ -= back.size();
  // Counted before the move below, which may leave current empty. The state to return is already
  // out of the queue, so trim cannot drop it.
  bytes_ += current.size();
  redo_.push_front(std::move(current));
  trim();
  return back;
}

std::optional<std::string> UndoStack::redo(std::string current) {
  if (redo_.empty()) return std::nullopt;
  std::string next = std::move(redo_.front());
  redo_.pop_front();
  bytes_ -= next.size();
  bytes_ += current.size();
  undo_.push_back(std::move(current));
  trim();
  return next;
}

void UndoStack::setLimits(Limits limits) {
  limits_ = limits;
  trim();
}

void UndoStack::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void UndoStack::trim() {
  auto over = [this] { return undo_.size() + redo_.size() > limits_.steps || bytes_ > limits_.bytes; };
  // With a limit of 3 steps, 3 undo and 1 redo lose the oldest undo and keep the redo.
  while (over() && !undo_.empty()) {
    bytes_ -= undo_.front().size();
    undo_.pop_front();
  }
  while (over() && !redo_.empty()) {
    bytes_ -= redo_.back().size();
    redo_.pop_back();
  }
}

}  // namespace undo
