#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/core/Math.h"

namespace app {

/// What a runner script acts on: the program's input, its controls, world objects and the
/// screen. The game loop provides the real one; tests give a recording fake.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  /// Primary pointer events in screen pixels.
  virtual void pointerDown(sb::Vec2 screen) = 0;
  virtual void pointerMove(sb::Vec2 screen) = 0;
  virtual void pointerUp(sb::Vec2 screen) = 0;
  /// A touch event; id names the finger.
  virtual void touch(ScriptCommand::Phase phase, int id, sb::Vec2 screen) = 0;
  /// A key going down or up; false when the key name is unknown.
  virtual bool key(const std::string& name, bool down) = 0;
  /// Centre of a named on-screen control's rectangle in screen pixels, if there is one.
  virtual std::optional<sb::Vec2> controlCenter(const std::string& name) = 0;
  /// Screen position of a named active world object, if there is one.
  virtual std::optional<sb::Vec2> objectOnScreen(const std::string& name) = 0;
  /// Saves the last drawn frame; false (after logging why) when it could not.
  virtual bool screenshot(const std::string& file) = 0;
  /// Writes the active scene's state dump; false (after logging why) when it could not.
  virtual bool dump(const std::string& file) = 0;
  /// Asks for a scene change; false when the index is not in the scene list.
  virtual bool loadScene(int index) = 0;
  /// Mouse wheel steps (positive away from the player).
  virtual void wheel(float steps) = 0;
  /// Sets COMPONENT.FIELD of a named active object from a value written as in content files;
  /// false with the reason in `error`.
  virtual bool setField(const std::string& object, const std::string& field, const std::string& value,
                        std::string& error) = 0;
  /// Places a copy of a template at a screen point as the game spawns items and activates it,
  /// named `name` when one is given; false with the reason in `error`.
  virtual bool spawn(const std::string& templateName, sb::Vec2 screen, const std::string& name, std::string& error) = 0;
  /// A build command (connect, wire, switch, disconnect) with its words; false with the
  /// reason in `error`.
  virtual bool build(const std::string& command, const std::vector<std::string>& args, std::string& error) = 0;

  // The player's extras; a target without them refuses each with the reason in `error`.
  /// The camera follows the item a named active object belongs to.
  virtual bool follow(const std::string& name, std::string& error) {
    error = "no camera to follow \"" + name + "\" with";
    return false;
  }
  /// The "keep the dead" setting.
  virtual bool keepDead(bool on, std::string& error) {
    error = std::string("cannot switch keep the dead ") + (on ? "on" : "off") + " here";
    return false;
  }
  /// Writes the scene as a scene file (named as a dump is).
  virtual bool exportScene(const std::string& file, std::string& error) {
    error = "no scene to export to " + file;
    return false;
  }
  /// A file dropped on the window.
  virtual void dropFile(const std::string& path) { (void)path; }
};

}  // namespace app
