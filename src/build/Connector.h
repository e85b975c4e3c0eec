#pragma once
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Joint;
class LineDrawer;
class Object;
class Scene;
template <class T> class Fields;
}  // namespace sb

namespace build {

/// The connectors the player builds with.
enum class Kind { Pin, Weld, Hinge, Motor, Spring };
inline constexpr Kind kKinds[] = {Kind::Pin, Kind::Weld, Kind::Hinge, Kind::Motor, Kind::Spring};
/// "pin", "weld", "hinge", "motor", "spring".
std::string_view kindName(Kind kind);
std::optional<Kind> kindNamed(std::string_view name);
/// Whether a connector of this kind joins two items (a pin holds one to the world).
inline bool joinsTwo(Kind kind) { return kind != Kind::Pin; }

/// What the player may set on a connector; the defaults are what the tool makes.
struct Settings {
  /// The force that breaks it; infinite: it never breaks.
  float breakForce = std::numeric_limits<float>::infinity();
  /// Hinges and motors: limits in degrees from the pose the hinge is made in.
  bool useLimits = false;
  float lowerAngle = -45;
  float upperAngle = 45;
  /// Motors: degrees per second (positive turns the first item counter-clockwise against
  /// the second), the most torque, and whether it drives now.
  float motorSpeed = 360;
  float motorTorque = 600;
  bool motorOn = true;
  /// Springs: rest length (negative: the gap when made), frequency in hertz, damping ratio.
  float springLength = -1;
  float springHertz = 3;
  float springDamping = 0.3f;
};

/// One connector: an object of its own in the scene, holding the joint (acting on the first
/// item's body, against the second item's body or the world) and a small marker drawn on it.
/// It goes when either item goes and when its joint breaks.
class Connector : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Connector";
  static void reflect(sb::Fields<Connector>& f);

  Kind kind = Kind::Pin;
  /// The part of the first item it acts on, and of the second (none for a pin).
  sb::Ref<sb::Object> first;
  sb::Ref<sb::Object> second;

  /// The joint on this object (nullptr once it has broken and gone).
  sb::Joint* joint() const;
  /// Where it joins, in the world (the pin or hinge point; a spring's first end).
  sb::Vec2 worldPoint() const;
  /// A spring's second end in the world; the world point for the others.
  sb::Vec2 secondWorldPoint() const;
  /// Whether a motor drives now (false for the other kinds).
  bool motorOn() const;
  /// Switches a motor; the others take no notice.
  void setMotorOn(bool on);
  /// Whether the connector holds to this item (a part of it is an end).
  bool holds(const sb::Object& itemRoot) const;

  void update() override;
  void onJointBreak(sb::Joint& joint) override;

 private:
  friend Connector* connectAt(sb::Scene&, Kind, sb::Object&, sb::Object*, sb::Vec2, sb::Vec2, const Settings&,
                              std::optional<float>);
  void drawMarker();
  // Found once when made: a build of many connectors at rest looks up nothing each frame.
  sb::Ref<sb::Joint> joint_;
  sb::Ref<sb::LineDrawer> line_;
  sb::Vec2 markedAt_{std::numeric_limits<float>::quiet_NaN(), 0};
  sb::Vec2 markedTo_{};
};

/// Makes a connector of `kind` from `first` (a part with a body, or one under such a part) to
/// `second` (nullptr for a pin, else a part of another item) at world points: the pin, weld
/// or hinge point is `secondPoint` (for a pin, `firstPoint`); a spring runs from firstPoint
/// to secondPoint. nullptr when the parts have no bodies or are the same body.
Connector* connect(sb::Scene& scene, Kind kind, sb::Object& first, sb::Object* second, sb::Vec2 firstPoint,
                   sb::Vec2 secondPoint, const Settings& settings = {});
/// The same from anchors already in each body's own space (the second's in the world for a
/// pin), as a save holds them; `rest` is a hinge's rest angle in degrees.
Connector* connectAt(sb::Scene& scene, Kind kind, sb::Object& first, sb::Object* second, sb::Vec2 anchor,
                     sb::Vec2 connectedAnchor, const Settings& settings, std::optional<float> rest = {});
/// What a connector is set to now (a spring's length is the one it keeps).
Settings settingsOf(const Connector& c);

/// Every live connector of the scene, oldest first.
std::vector<Connector*> connectorsOf(const sb::Scene& scene);
/// Removes every connector that holds to the item `part` belongs to; returns how many.
int cutConnectors(sb::Scene& scene, sb::Object& part);

}  // namespace build
