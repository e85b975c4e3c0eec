#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "build/Connector.h"
#include "build/Switch.h"
#include "platform/ads/AdFakes.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/FileAccess.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/display.h"

namespace app {

using nlohmann::json;

namespace {

// What a component is doing now that its reflected fields do not say.
void addLiveState(const sb::Component& c, json& entry) {
  if (const auto* body = dynamic_cast<const sb::RigidBody*>(&c)) {
    const sb::Vec2 v = body->velocity();
    // Goes beside "fields", not into it, so a live value cannot overwrite a reflected field of the
    // same name. Two plain numbers in braces become a JSON array.
    entry["velocity"] = {v.x, v.y};
    entry["angularVelocity"] = body->angularVelocity();
  } else if (const auto* player = dynamic_cast<const sb::SoundPlayer*>(&c)) {
    entry["clip"] = player->clip().name;
    entry["playing"] = player->isPlaying();
  }
}

json interstitials(const sb::AdFakeState::Interstitials& i) {
  return {{"requested", i.requested}, {"loaded", i.loaded}, {"failed", i.failed}, {"pending", i.pending},
          {"shown", i.shown},         {"ready", i.ready}};
}

json adsOf(const sb::AdFakeState& s) {
  return {{"first",
           {{"banner", {{"made", s.bannerMade}, {"loaded", s.bannerLoaded}, {"shown", s.bannerShown}}},
            {"interstitials", interstitials(s.first)}}},
          {"second",
           {{"keySet", s.secondKeySet},
            {"userSet", s.secondUserSet},
            {"initialized", s.secondInitialized},
            {"interstitials", interstitials(s.second)}}}};
}

// The item each global button acts on now (null: none, or it is gone), and whether it shows.
json globalButtonsOf(const display& d) {
  json buttons = json::object();
  for (const display::GlobalButton& b : display::globalButtons()) {
    const sb::Object* item = (d.*b.target).get();
    const sb::Object* button = (d.*b.button).get();
    buttons[b.name] = {{"item", item ? json(item->name()) : json()},
                       {"shown", button != nullptr && button->activeInHierarchy()}};
  }
  return buttons;
}

void dumpObject(const sb::Object& o, const std::string& parentPath, json& out) {
  // A root comes in with an empty parent path: "Body" stays "Body", and its child "Arm" becomes
  // "Body/Arm". Siblings with the same name share a path, so it is no unique key.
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
  // An explicit array makes an object without components show [], where a default json value would
  // show null.
  json components = json::array();
  for (const auto& c : o.components()) {
    json entry = {{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", sb::reflect::dump(*c)}};
    addLiveState(*c, entry);
    components.push_back(std::move(entry));
  }
  e["components"] = std::move(components);
  // The parent is appended before the recursion, which puts it ahead of its children in the
  // output.
  out.push_back(std::move(e));
  for (int i = 0; i < o.childCount(); ++i) dumpObject(*o.child(i), path, out);
}

std::string nameOf(const sb::Object* o) { return o ? o->name() : std::string(); }

// Each connector by its kind and ends, where it joins and whether it holds (a joint made and
// not broken), so a script can tell a built machine from a heap of parts.
json connectorsOf(const sb::Scene& scene) {
  json out = json::array();
  for (const build::Connector* c : build::connectorsOf(scene)) {
    const sb::Joint* j = c->joint();
    const sb::Vec2 at = c->worldPoint();
    json e = {{"kind", build::kindName(c->kind)},
              {"first", nameOf(c->first.get())},
              {"second", nameOf(c->second.get())},
              {"at", {at.x, at.y}},
              {"holding", j && j->isConnected()}};
    if (c->kind == build::Kind::Motor) e["motorOn"] = c->motorOn();
    out.push_back(std::move(e));
  }
  return out;
}

json wiresOf(const sb::Scene& scene) {
  json out = json::array();
  for (const build::Wire* w : build::wiresOf(scene)) {
    const build::Switch* s = w->from ? w->from->get<build::Switch>() : nullptr;
    out.push_back({{"switch", nameOf(w->from.get())}, {"to", nameOf(w->to.get())}, {"on", s && s->on}});
  }
  return out;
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
              {"timeScale", scene.time().timeScale()},
              {"fixedDeltaTime", scene.time().fixedDeltaTime()},
              {"playerScale", scene.time().playerScale()},
              {"paused", scene.time().paused()},
              {"stepsLastFrame", scene.time().stepsLastFrame()},
              {"objects", std::move(objects)},
              {"templates", std::move(templates)}};
  // Only a run that plays a phone has ad SDKs to report on.
  if (const sb::AdFakeState* ads = sb::AdFakes::state()) out["ads"] = adsOf(*ads);
  // The frame-time overlay's physics counts (not its times: a dump repeats exactly).
  if (const auto* physics = scene.findSystem<sb::PhysicsWorld>())
    out["physics"] = {{"bodies", physics->bodyCount()},
                      {"awake", physics->awakeBodyCount()},
                      {"contacts", physics->contactCount()}};
  if (const auto* d = scene.onMainCamera<display>()) out["globalButtons"] = globalButtonsOf(*d);
  // Only a scene with a build lists them, so the dumps of every other scene read as before.
  if (json c = connectorsOf(scene); !c.empty()) out["connectors"] = std::move(c);
  if (json w = wiresOf(scene); !w.empty()) out["wires"] = std::move(w);
  return out;
}

bool StateDump::write(const sb::Scene& scene, const std::string& path, std::string& error) {
  return sb::writeWholeFile(path, sb::jsonText(of(scene), 2) + "\n", error);
}

}  // namespace app
