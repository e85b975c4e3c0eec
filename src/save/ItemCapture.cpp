#include "save/ItemCapture.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldOps.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/Frozen.h"
#include "sandbox/stickPress.h"
#include "save/SaveFormat.h"
#include "save/TreePath.h"

namespace save {
namespace {

using nlohmann::json;

// The k-th component of exactly this type on o (k counted among that type only), or nullptr.
const sb::Component* nthOfType(const sb::Object& o, const sb::TypeInfo& type, int k) {
  for (const auto& c : o.components())
    if (&c->type() == &type && k-- == 0) return c->destroyPending() ? nullptr : c.get();
  return nullptr;
}

int occurrenceOfType(const sb::Object& o, const sb::Component& c) {
  int k = 0;
  for (const auto& other : o.components()) {
    if (other.get() == &c) return k;
    if (&other->type() == &c.type()) ++k;
  }
  return k;
}

// Frozen bodies are kinematic and frozen pictures tinted only while the freeze lasts: the save
// keeps what they had before, which loading then freezes again.
void unfreezeFields(const Frozen& frozen, const sb::Component& live, const sb::Component& original, json& fields) {
  if (const auto* body = dynamic_cast<const sb::RigidBody*>(&live)) {
    bool was = false;
    if (!frozen.heldKinematic(*body, was)) return;
    if (was == static_cast<const sb::RigidBody&>(original).isKinematic()) fields.erase("kinematic");
    else fields["kinematic"] = was;
  } else if (const auto* sprite = dynamic_cast<const sb::SpriteRenderer*>(&live)) {
    sb::Color was;
    if (!frozen.heldColor(*sprite, was)) return;
    if (was == static_cast<const sb::SpriteRenderer&>(original).color) fields.erase("color");
    else sb::FieldCodec<sb::Color>::write(was, fields["color"]);
  }
}

// The pointer's hold and hover belong to the moment, not to the scene: an item brought back
// "over" or "pressed" would take the next press anywhere on the screen.
bool momentary(const sb::TypeInfo& type, const sb::FieldInfo& f) {
  return type.name == stickPress::kTypeName && (f.name == "over" || f.name == "press");
}

// Fills `out` (left null when nothing differs: most components of a ragdoll at rest) with the
// entries of the components that differ from the template's. JSON values are made only for
// what is written, so a capture costs little more than the comparisons.
void componentsOf(const sb::Object& live, const sb::Object& original, const Frozen* frozen, json& out) {
  for (const auto& c : original.components()) {
    const sb::TypeInfo& type = c->type();
    const int k = occurrenceOfType(original, *c);
    const sb::Component* mine = nthOfType(live, type, k);
    if (!mine) {
      out.push_back({{"type", type.name}, {"n", k}, {"removed", true}});
      continue;
    }
    json fields;
    // A joint that places its connected anchor itself does so again when loading makes it.
    const auto* joint = dynamic_cast<const sb::Joint*>(mine);
    const bool anchorIsMade = joint && joint->autoConfigureConnectedAnchor();
    for (const sb::FieldInfo& f : type.fields) {
      // References are rebuilt by spawning (inside the item) and by the game (outside it).
      if (f.ops->hasRefs() || momentary(type, f) || f.ops->equal(*mine, *c)) continue;
      if (anchorIsMade && f.name == "connectedAnchor") continue;
      f.ops->dump(*mine, fields[f.name]);
    }
    if (frozen) {
      if (fields.is_null()) fields = json::object();
      unfreezeFields(*frozen, *mine, *c, fields);
    }
    const bool enabledChanged = mine->enabled() != c->enabled();
    if ((fields.is_null() || fields.empty()) && !enabledChanged) continue;
    json entry = {{"type", type.name}, {"n", k}};
    if (enabledChanged) entry["enabled"] = mine->enabled();
    if (!fields.is_null() && !fields.empty()) entry["fields"] = std::move(fields);
    out.push_back(std::move(entry));
  }
}

json numbers(std::initializer_list<float> values) {
  json::array_t a;
  a.reserve(values.size());
  for (float v : values) a.emplace_back(v);
  return json(std::move(a));
}

}  // namespace

json captureItem(const sb::Object& root, const sb::Object& original) {
  const Frozen* frozen = sandbox::isFrozen(root) ? root.get<Frozen>() : nullptr;
  const TreeMatch match = matchTree(root, original);
  json objects = json::array();
  for (const TreeMatch::Pair& p : match.pairs) {
    json entry;
    const sb::Transform& t = p.live->transform();
    const sb::Transform& o = p.original->transform();
    if (p.live == &root || t.localPosition() != o.localPosition() || t.localRotation() != o.localRotation() ||
        t.localScale() != o.localScale()) {
      const sb::Vec3 pos = t.localPosition();
      const sb::Vec2 scale = t.localScale();
      entry["pose"] = numbers({pos.x, pos.y, pos.z, oneTurn(t.localRotation()), scale.x, scale.y});
    }
    if (p.live->activeSelf() != p.original->activeSelf()) entry["active"] = p.live->activeSelf();
    if (const auto* body = p.live->get<sb::RigidBody>(); body && body->isSimulated()) {
      const sb::Vec2 v = body->velocity();
      const float w = body->angularVelocity();
      if (v.x != 0 || v.y != 0 || w != 0) entry["velocity"] = numbers({v.x, v.y, w});
    }
    json components;
    componentsOf(*p.live, *p.original, frozen, components);
    if (!components.is_null()) entry["components"] = std::move(components);
    if (entry.empty()) continue;
    entry["path"] = p.path;
    objects.push_back(std::move(entry));
  }
  json item = {{"template", original.name()}, {"objects", std::move(objects)}};
  if (frozen) item["frozen"] = true;
  if (!match.gone.empty()) item["gone"] = match.gone;
  return item;
}

}  // namespace save
