#pragma once
#include <string>
#include <vector>

#include "build/Connector.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class display;
namespace sb {
class Object;
class Scene;
template <class T> class Fields;
}  // namespace sb

namespace build {

/// What the connector tool makes with the next taps.
enum class ToolMode { Off, Pin, Weld, Hinge, Motor, Spring, Wire };

/// The connector tool's state, on the main camera beside the scene controller: its mode (the
/// tool button cycles it), the half-made choice and what a new connector is set to. A pin is
/// one tap (the item, at the point); the others are two taps on two items, the second tap
/// giving the point (a spring runs between the two tap points); a wire is a tap on a switch
/// and one on the item it is to switch.
class ConnectTool : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ConnectTool";
  static void reflect(sb::Fields<ConnectTool>& f);

  ToolMode mode = ToolMode::Off;
  sb::Ref<sb::Object> picked;
  sb::Vec2 pickedAt{};
  /// The force that breaks a new connector; 0: never.
  float breakForce = 0;
  /// What a new hinge, motor or spring is set to (Settings has their meaning).
  bool useLimits = Settings{}.useLimits;
  float lowerAngle = Settings{}.lowerAngle;
  float upperAngle = Settings{}.upperAngle;
  float motorSpeed = Settings{}.motorSpeed;
  float motorTorque = Settings{}.motorTorque;
  float springHertz = Settings{}.springHertz;
  float springDamping = Settings{}.springDamping;

  /// The next mode (off after the wire); a half-made choice is dropped.
  void cycle();
  /// The next break force of the player's choices (never, strong, weak).
  void cycleBreakForce();
  /// The next limits of a new hinge or motor (free, then each of kLimitChoices either way).
  void cycleLimits();
  /// The next stiffness of a new spring (kSpringHertzChoices, soft to stiff).
  void cycleSpringHertz();
  /// The next speed of a new motor (kMotorSpeedChoices).
  void cycleMotorSpeed();
  /// A tap on x at a world point; returns whether it made something.
  bool press(sb::Object& x, sb::Vec2 point);
  /// The settings a new connector gets now.
  Settings newSettings() const;

  /// The tool of a scene (on its main camera), or nullptr.
  static ConnectTool* of(const sb::Scene& scene);
  /// Whether wires show: the tool is on.
  static bool showing(const sb::Scene& scene);
};

/// The break forces the tool's break button goes through: never, strong, weak.
inline constexpr float kBreakChoices[] = {0, 4000, 600};
/// The turns either way a new hinge or motor may be limited to by the limits button, after free.
inline constexpr float kLimitChoices[] = {30, 90};
/// A new spring's stiffness in hertz: soft, medium (the default), stiff.
inline constexpr float kSpringHertzChoices[] = {1.5f, 3, 8};
/// A new motor's speed in degrees a second; a negative one turns the other way.
inline constexpr float kMotorSpeedChoices[] = {360, 720, -360, -720};

/// The connector tool's button, in the controls beside the rope button: each click goes to
/// the next mode, and its picture's tint and its label say which. Beside it while the tool is
/// on: the break force of new connectors; the option of the mode (a hinge's or motor's limits,
/// a spring's stiffness); a motor's speed.
class ConnectButton : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ConnectButton";
  static void reflect(sb::Fields<ConnectButton>& f);

  /// The image tinted by mode, and the labels naming the mode and the break force.
  sb::Ref<sb::Object> img;
  sb::Ref<sb::Object> label;
  sb::Ref<sb::Object> breakLabel;
  sb::Ref<sb::Object> optionLabel;
  sb::Ref<sb::Object> speedLabel;

  void onConnectClick();
  void onBreakClick();
  void onOptionClick();
  void onSpeedClick();
  void start() override;

 private:
  void show();
};

/// What the tool's press does (the rope tool's press hook): in the rope's cut mode it cuts
/// every connector and wire on the tapped item; with the tool on and the rope's off, it takes
/// the tap.
void toolPress(display& d, sb::Object& x);

}  // namespace build
