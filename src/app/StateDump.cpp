#include "app/StateDump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"

namespace app {

using nlohmann::json;

namespace {

void dumpObject(const sb::Object& o, const std::string& parentPath, json& out) {
  const std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
  const sb::Transform& t = o.transform();
  const sb::Vec3 p = t.position();
  const sb::Vec2 s = t.lossyScale();
  json e = {{"name", o.name()},
            {"path", path},
            {"tag", o.tag()},
            {"layer", o.layer()},
            {"active", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"position", {p.x, p.y, p.z}},
            {"rotation", t.rotation()},
            {"scale", {s.x, s.y}}};
  json components = json::array();
  for (const auto& c : o.components())
    components.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", sb::reflect::dump(*c)}});
  e["components"] = std::move(components);
  out.push_back(std::move(e));
  for (int i = 0; i < o.childCount(); ++i) dumpObject(*o.child(i), path, out);
}

}  // namespace

json StateDump::of(const sb::Scene& scene) {
  json objects = json::array();
  for (const sb::Object* root : scene.roots()) dumpObject(*root, "", objects);
  json templates = json::array();
  for (const sb::Object* t : scene.templates()) templates.push_back(t->name());
  json out = {{"scene", scene.name()},
              {"frame", scene.time().frameCount()},
              {"time", scene.time().time()},
              {"stepsLastFrame", scene.time().stepsLastFrame()},
              {"objects", std::move(objects)},
              {"templates", std::move(templates)}};
  // The frame-time overlay's physics counts (not its times: a dump repeats exactly).
  if (const auto* physics = scene.findSystem<sb::PhysicsWorld>())
    out["physics"] = {{"bodies", physics->bodyCount()},
                      {"awake", physics->awakeBodyCount()},
                      {"contacts", physics->contactCount()}};
  return out;
}

bool StateDump::write(const sb::Scene& scene, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  out << of(scene).dump(2) << '\n';
  out.flush();
  if (!out) {
    error = path + ": write failed";
    return false;
  }
  return true;
}

}  // namespace app
