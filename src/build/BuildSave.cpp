#include "build/BuildSave.h"

#include <cmath>
#include <limits>
#include <string>

#include "build/Connector.h"
#include "build/Switch.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsLimits.h"
#include "save/SceneSections.h"

namespace build {
namespace {

using nlohmann::json;

json pair(sb::Vec2 v) { return {v.x, v.y}; }

bool number(const json& v, double limit) {
  return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= limit;
}

bool readPair(const json& v, sb::Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !number(v[0], sb::physics::kMaxCoordinate) ||
      !number(v[1], sb::physics::kMaxCoordinate))
    return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// A number of an object's key inside [lo, hi], or the fallback when the key is left out;
// false when it is there and no such number.
bool readNumber(const json& o, const char* key, float lo, float hi, float& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  if (!number(*it, 1e30) || it->get<double>() < lo || it->get<double>() > hi) return false;
  out = it->get<float>();
  return true;
}

json captureConnectors(const sb::Scene& scene, const save::ItemIndex& items) {
  json out = json::array();
  for (const Connector* c : connectorsOf(scene)) {
    const sb::Object* a = c->first.get();
    const sb::Object* b = c->second.get();
    const sb::Joint* j = c->joint();
    if (!a || !j || a->destroyPending() || (b && b->destroyPending())) continue;
    json from = save::endOf(*a, items);
    json to = b ? save::endOf(*b, items) : json();
    if (from.is_null() || (b && to.is_null())) continue;  // an end is a transient copy
    const Settings s = settingsOf(*c);
    json e = {{"kind", kindName(c->kind)}, {"from", std::move(from)}, {"anchor", pair(j->anchor())},
              {"at", pair(j->connectedAnchor())}};
    if (b) e["to"] = std::move(to);
    if (std::isfinite(s.breakForce)) e["break"] = s.breakForce;
    if (const auto* hinge = dynamic_cast<const sb::HingeJoint*>(j)) {
      // Where the hinge measures its angle from, so its limits and a turned wheel come back.
      const float rest = hinge->restAngle();
      if (std::isfinite(rest)) e["rest"] = rest;
      if (s.useLimits) e["limits"] = {s.lowerAngle, s.upperAngle};
    }
    if (c->kind == Kind::Motor) e["motor"] = {{"speed", s.motorSpeed}, {"torque", s.motorTorque}, {"on", s.motorOn}};
    if (c->kind == Kind::Spring)
      e["spring"] = {{"length", s.springLength}, {"hertz", s.springHertz}, {"damping", s.springDamping}};
    out.push_back(std::move(e));
  }
  return out;
}

// Reads one saved connector; "" when made, else what was wrong.
std::string restoreConnector(sb::Scene& scene, const json& e, const std::vector<sb::Object*>& items) {
  if (!e.is_object()) return "expected an object";
  const auto kindIt = e.find("kind");
  const std::optional<Kind> kind = kindIt != e.end() && kindIt->is_string() ? kindNamed(kindIt->get<std::string>())
                                                                           : std::nullopt;
  if (!kind) return "'kind' is not pin, weld, hinge, motor or spring";
  std::string error;
  sb::Object* first = e.contains("from") ? save::findEnd(scene, e["from"], items, error) : nullptr;
  if (!first) return error.empty() ? "it has no 'from'" : error;
  sb::Object* second = nullptr;
  if (joinsTwo(*kind)) {
    second = e.contains("to") ? save::findEnd(scene, e["to"], items, error) : nullptr;
    if (!second) return error.empty() ? "it has no 'to'" : error;
  }
  sb::Vec2 anchor, at;
  if (!e.contains("anchor") || !readPair(e["anchor"], anchor) || !e.contains("at") || !readPair(e["at"], at))
    return "'anchor' and 'at' must be [x, y]";
  Settings s;
  float force = -1;
  if (!readNumber(e, "break", 0, sb::physics::kMaxForce, force)) return "'break' is not a force";
  if (force >= 0) s.breakForce = force;
  if (const auto limits = e.find("limits"); limits != e.end()) {
    sb::Vec2 l;
    if (!readPair(*limits, l) || std::fabs(l.x) > 360 || std::fabs(l.y) > 360) return "'limits' must be [lower, upper] in degrees";
    s.useLimits = true;
    s.lowerAngle = l.x;
    s.upperAngle = l.y;
  }
  std::optional<float> rest;
  if (float r = std::numeric_limits<float>::quiet_NaN(); readNumber(e, "rest", -1e6f, 1e6f, r) && std::isfinite(r))
    rest = r;
  if (const auto m = e.find("motor"); m != e.end()) {
    if (!m->is_object() || !readNumber(*m, "speed", -3600, 3600, s.motorSpeed) ||
        !readNumber(*m, "torque", 0, sb::physics::kMaxForce, s.motorTorque))
      return "'motor' needs a speed and a torque in range";
    if (const auto on = m->find("on"); on != m->end() && on->is_boolean()) s.motorOn = on->get<bool>();
  }
  if (const auto sp = e.find("spring"); sp != e.end()) {
    if (!sp->is_object() || !readNumber(*sp, "length", 0, sb::physics::kMaxCoordinate, s.springLength) ||
        !readNumber(*sp, "hertz", 0, 60, s.springHertz) || !readNumber(*sp, "damping", 0, 10, s.springDamping))
      return "'spring' needs a length, hertz and damping in range";
  }
  if (!connectAt(scene, *kind, *first, second, anchor, at, s, rest)) return "its ends cannot be joined";
  return "";
}

void restoreConnectors(sb::Scene& scene, const json& list, const std::vector<sb::Object*>& items,
                       save::RestoreReport& report) {
  if (!list.is_array()) {
    report.problems.push_back("'connectors' is not a list; no connector is made");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    if (std::string bad = restoreConnector(scene, list[i], items); !bad.empty())
      report.problems.push_back("connectors[" + std::to_string(i) + "]: " + bad + "; the connector is skipped");
}

json captureWires(const sb::Scene& scene, const save::ItemIndex& items) {
  json out = json::array();
  for (const Wire* w : wiresOf(scene)) {
    const sb::Object* a = w->from.get();
    const sb::Object* b = w->to.get();
    if (!a || !b || a->destroyPending() || b->destroyPending()) continue;
    json from = save::endOf(*a, items), to = save::endOf(*b, items);
    if (from.is_null() || to.is_null()) continue;
    out.push_back({{"from", std::move(from)}, {"to", std::move(to)}});
  }
  return out;
}

void restoreWires(sb::Scene& scene, const json& list, const std::vector<sb::Object*>& items,
                  save::RestoreReport& report) {
  if (!list.is_array()) {
    report.problems.push_back("'wires' is not a list; no wire is laid");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string error;
    sb::Object* from = e.is_object() && e.contains("from") ? save::findEnd(scene, e["from"], items, error) : nullptr;
    sb::Object* to = from && e.contains("to") ? save::findEnd(scene, e["to"], items, error) : nullptr;
    if (!from || !to || !wire(scene, *from, *to))
      report.problems.push_back("wires[" + std::to_string(i) + "]: " +
                                (error.empty() ? std::string("needs a switch and an item it can switch") : error) +
                                "; the wire is skipped");
  }
}

void clearAll(sb::Scene& scene) {
  for (Connector* c : connectorsOf(scene)) {
    if (sb::Joint* j = c->joint()) j->setEnabled(false);
    scene.destroy(&c->object());
  }
  for (Wire* w : wiresOf(scene)) scene.destroy(&w->object());
}

}  // namespace

void addSaveSections() {
  save::addSceneSection({"connectors", &captureConnectors, &restoreConnectors, &clearAll});
  save::addSceneSection({"wires", &captureWires, &restoreWires, nullptr});
}

}  // namespace build
