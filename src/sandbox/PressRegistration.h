#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/GlobalButtons.h"

class display;
namespace sb {
class Object;
class Scene;
}  // namespace sb

namespace sandbox {

/// One row of the press table. Pressing an object whose own name is `name` makes it the target
/// of the `button` kind's global button and shows that button; `extra`, when given, runs after
/// the target is stored and before the button is shown. A row without a button is a press
/// counter: only its extra runs.
struct PressRow {
  std::string name;
  std::optional<ButtonKind> button;
  void (*extra)(display&, sb::Object&) = nullptr;
};

/// The press table: what a press on an item registers. The sandbox names no item: each folder
/// that owns an item's button adds its rows (weapons::addPressRows, ...), and the game's set-up
/// puts the folders' rows together for each scene.
class PressRows {
 public:
  /// Puts a row in the table, replacing the row of the same name.
  void add(PressRow row);
  /// The row of that name, or nullptr.
  const PressRow* find(std::string_view name) const;
  /// Applies the row of the pressed object's own name; a name without a row registers nothing.
  void registerPressed(display& d, sb::Object& pressed) const;

 private:
  // In the order the rows were added; a press looks its name up here, so a handful of rows is
  // a short scan.
  std::vector<PressRow> rows_;
};

/// What a press start registers in a scene: the row for the pressed object in the press table
/// the scene's set-up gave it (Scene::provide), or nothing when it was given none.
void registerPressed(display& d, sb::Object& pressed);

}  // namespace sandbox
