#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class LineDrawer;
class Object;
class Scene;
template <class T> class Fields;
}  // namespace sb

namespace build {

class ConnectTool;

/// The switch item: a tap turns it on or off, and it turns every item wired to it (Wire) on
/// or off with it. Its picture shows which.
class Switch : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Switch";
  static void reflect(sb::Fields<Switch>& f);

  bool on = false;
  sb::Sprite onSprite;
  sb::Sprite offSprite;

  /// Turns it (and what it is wired to) on or off.
  void setOn(bool value);
  /// What a tap does: the other way, as one edit the player can take back.
  void toggle();

  void update() override;

 private:
  void showPicture();
  bool wasPressed_ = false;
  sb::Vec2 pressedAt_{};
  bool shown_ = false;
  bool shownOn_ = false;
};

/// A wire from a switch item to an item it switches: an object of its own, drawn as a thin
/// line while the connector tool is on, gone when either end goes.
class Wire : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Wire";
  static void reflect(sb::Fields<Wire>& f);

  sb::Ref<sb::Object> from;
  sb::Ref<sb::Object> to;

  void update() override;

 private:
  // Found once: a scene of many wires looks up nothing each frame while the tool is off.
  sb::Ref<ConnectTool> tool_;
  sb::Ref<sb::LineDrawer> line_;
};

/// Wires the switch item `switchPart` belongs to to the item `target` belongs to, and sets
/// the target as the switch stands; nullptr when the first is no switch, the second switches
/// nothing, they are the same item, or the wire is there already.
Wire* wire(sb::Scene& scene, sb::Object& switchPart, sb::Object& target);
/// The switch on the item a part belongs to, or nullptr.
Switch* switchOf(sb::Object& part);
/// Every live wire of the scene, oldest first.
std::vector<Wire*> wiresOf(const sb::Scene& scene);
/// Removes every wire at the item a part belongs to; returns how many.
int cutWires(sb::Scene& scene, sb::Object& part);

}  // namespace build
