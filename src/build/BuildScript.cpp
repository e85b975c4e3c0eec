#include "build/BuildScript.h"

#include <cmath>
#include <limits>
#include <optional>

#include "build/Connector.h"
#include "build/Switch.h"
#include "build/Switching.h"
#include "platform/core/Numbers.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "sandbox/SceneEdits.h"

namespace build {
namespace {

bool readFloat(const std::string& text, float& out) { return sb::parseFloat(text, out); }

bool readPoint(const std::string& text, sb::Vec2& out) {
  const auto comma = text.find(',');
  return comma != std::string::npos && readFloat(text.substr(0, comma), out.x) &&
         readFloat(text.substr(comma + 1), out.y);
}

sb::Object* named(sb::Scene& scene, const std::string& name, std::string& error) {
  sb::Object* o = scene.find(name);
  if (!o || !o->activeInHierarchy() || o->destroyPending()) error = "no active object \"" + name + "\"";
  return error.empty() ? o : nullptr;
}

bool connectCommand(sb::Scene& scene, const std::vector<std::string>& args, std::string& error) {
  if (args.size() < 2) return error = "connect: expected KIND and the items", false;
  const std::optional<Kind> kind = kindNamed(args[0]);
  if (!kind) return error = "connect: \"" + args[0] + "\" is not pin, weld, hinge, motor or spring", false;
  std::size_t next = 1;
  sb::Object* first = named(scene, args[next++], error);
  if (!first) return error = "connect: " + error, false;
  sb::Object* second = nullptr;
  if (joinsTwo(*kind)) {
    if (next >= args.size()) return error = "connect: a " + args[0] + " joins two items", false;
    second = named(scene, args[next++], error);
    if (!second) return error = "connect: " + error, false;
  }
  Settings s;
  std::optional<sb::Vec2> at, from, to;
  for (; next < args.size(); ++next) {
    const std::string& a = args[next];
    const auto eq = a.find('=');
    const std::string key = a.substr(0, eq), value = eq == std::string::npos ? "" : a.substr(eq + 1);
    sb::Vec2 p;
    bool ok = true;
    if (key == "at" || key == "from" || key == "to") {
      ok = readPoint(value, p);
      (key == "at" ? at : key == "from" ? from : to) = p;
    } else if (key == "break") {
      ok = value == "never" || (readFloat(value, s.breakForce) && s.breakForce > 0);
      if (value == "never") s.breakForce = std::numeric_limits<float>::infinity();
    } else if (key == "limits") {
      ok = readPoint(value, p);
      s.useLimits = true;
      s.lowerAngle = p.x;
      s.upperAngle = p.y;
    } else if (key == "on") {
      ok = value == "true" || value == "false";
      s.motorOn = value == "true";
    } else if (key == "speed") ok = readFloat(value, s.motorSpeed);
    else if (key == "torque") ok = readFloat(value, s.motorTorque) && s.motorTorque >= 0;
    else if (key == "length") ok = readFloat(value, s.springLength) && s.springLength >= 0;
    else if (key == "hertz") ok = readFloat(value, s.springHertz) && s.springHertz >= 0;
    else if (key == "damping") ok = readFloat(value, s.springDamping) && s.springDamping >= 0;
    else return error = "connect: unknown setting \"" + a + "\"", false;
    if (!ok) return error = "connect: \"" + a + "\" is not a good value", false;
  }
  // Without stated points: a pin holds at the item's centre, a joint sits at the second
  // item's centre (a wheel's axle), a spring runs centre to centre.
  const sb::Vec2 firstAt = from.value_or(at.value_or(first->transform().position().xy()));
  const sb::Vec2 secondAt = to.value_or(at.value_or(second ? second->transform().position().xy() : firstAt));
  sandbox::Edit edit(scene, sandbox::EditKind::Connect);
  if (!connect(scene, *kind, *first, second, firstAt, secondAt, s)) {
    edit.cancel();
    return error = "connect: those items cannot be joined (each needs a body of its own)", false;
  }
  return true;
}

}  // namespace

bool isBuildCommand(const std::string& command) {
  return command == "connect" || command == "wire" || command == "switch" || command == "disconnect";
}

bool runBuildCommand(sb::Scene& scene, const std::string& command, const std::vector<std::string>& args,
                     std::string& error) {
  if (command == "connect") return connectCommand(scene, args, error);
  if (command == "wire") {
    if (args.size() != 2) return error = "wire: expected SWITCH TARGET", false;
    sb::Object* from = named(scene, args[0], error);
    sb::Object* to = from ? named(scene, args[1], error) : nullptr;
    if (!to) return error = "wire: " + error, false;
    if (!switchOf(*from)) return error = "wire: \"" + args[0] + "\" is no switch", false;
    sandbox::Edit edit(scene, sandbox::EditKind::Connect);
    if (!wire(scene, *from, *to)) {
      edit.cancel();
      return error = "wire: \"" + args[1] + "\" has nothing to switch, or is wired already", false;
    }
    return true;
  }
  if (command == "switch") {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off" && args[1] != "toggle"))
      return error = "switch: expected NAME on|off|toggle", false;
    sb::Object* o = named(scene, args[0], error);
    if (!o) return error = "switch: " + error, false;
    Switch* s = switchOf(*o);
    if (!s) return error = "switch: \"" + args[0] + "\" is no switch", false;
    const bool on = args[1] == "toggle" ? !s->on : args[1] == "on";
    if (on == s->on) return true;
    s->toggle();
    return true;
  }
  if (command == "disconnect") {
    if (args.size() != 1) return error = "disconnect: expected NAME", false;
    sb::Object* o = named(scene, args[0], error);
    if (!o) return error = "disconnect: " + error, false;
    sandbox::Edit edit(scene, sandbox::EditKind::Disconnect);
    if (cutConnectors(scene, *o) + cutWires(scene, *o) == 0) edit.cancel();
    return true;
  }
  return error = "unknown build command \"" + command + "\"", false;
}

}  // namespace build
