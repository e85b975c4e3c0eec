#include "save/SceneCapture.h"

#include <unordered_map>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/services/SettingsStore.h"
#include "sandbox/Frozen.h"
#include "sandbox/display.h"
#include "save/ItemCapture.h"
#include "save/KeptItems.h"
#include "save/SaveFormat.h"
#include "save/SceneSections.h"
#include "save/TreePath.h"
#include "vocab/Vocabulary.h"

namespace save {
namespace {

using nlohmann::json;

// The template an item was made from. An item duplicated from another is a copy of that copy,
// so the chain is followed to its template; when the item it was copied from is gone, its name
// ("Stick(Clone)" is a copy of "Stick") still tells.
const sb::Object* templateOf(const sb::Scene& scene, const sb::Object& item) {
  const sb::Object* o = item.spawnedFrom();
  while (o && !o->isTemplate()) o = o->spawnedFrom();
  if (o) return o;
  std::string name = item.name();
  constexpr std::string_view kClone = "(Clone)";
  while (name.size() > kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0)
    name.erase(name.size() - kClone.size());
  for (const sb::Object* t : scene.templates())
    if (t->name() == name) return t;
  return nullptr;
}

float ropeLength(const sb::Object& first, const sb::Object& second) {
  const auto* joint = first.get<sb::DistanceJoint>();
  // A rope tied this frame measures itself at the next step; it will measure this.
  if (!joint || (!joint->isConnected() && joint->autoConfigureDistance()))
    return sb::distance(first.transform().position().xy(), second.transform().position().xy());
  return joint->distance();
}

}  // namespace

// Where a rope end is: inside a saved item, or an object of the scene itself.
json endOf(const sb::Object& end, const ItemIndex& items) {
  const sb::Object& root = sandbox::itemRoot(const_cast<sb::Object&>(end));
  if (const auto it = items.find(&root); it != items.end())
    return {{"item", it->second}, {"path", pathBelow(root, end)}};
  if (root.spawnedFrom()) return nullptr;  // a transient copy: not saved, nor the rope
  const std::string below = pathBelow(root, end);
  return {{"scene", below.empty() ? childSegment(root) : childSegment(root) + "/" + below}};
}

json captureScene(const sb::Scene& scene) {
  json doc = {{"format", kFormatName}, {"version", kFormatVersion}, {"scene", scene.name()}};
  const display* d = scene.onMainCamera<display>();
  if (const sb::Object* cam = scene.mainCamera()) {
    const sb::Vec3 p = cam->transform().position();
    json camera = {{"position", {p.x, p.y}}};
    if (const auto* c = cam->get<sb::Camera>()) camera["halfHeight"] = c->halfHeight;
    if (d) camera["zoom"] = d->orthSize;
    doc["camera"] = std::move(camera);
  }
  doc["background"] = sb::storedSettings().getInt(vocab::kSettingBackground, vocab::kDefaultBackground, 1,
                                                  vocab::kBackgroundCount);
  json items = json::array();
  json ropes = json::array();
  if (d) {
    ItemIndex index;
    for (const auto& ref : d->globalList) {
      const sb::Object* o = ref.get();
      if (!o || o->destroyPending() || o->parent() || index.count(o)) continue;
      const sb::Object* original = templateOf(scene, *o);
      if (!original) continue;  // a scene object: the scene file brings it back
      index.emplace(o, items.size());
      items.push_back(captureItem(*o, *original));
    }
    for (std::size_t i = 0; i < d->ropeList.size() && i < d->ropeList2.size(); ++i) {
      const sb::Object* first = d->ropeList[i].get();
      const sb::Object* second = d->ropeList2[i].get();
      if (!first || !second || first->destroyPending() || second->destroyPending()) continue;
      json from = endOf(*first, index), to = endOf(*second, index);
      if (from.is_null() || to.is_null()) continue;
      ropes.push_back({{"from", std::move(from)}, {"to", std::move(to)}, {"length", ropeLength(*first, *second)}});
    }
    // An empty section is left out: a save without the key loads as one without those things,
    // and a scene with nothing built saves as it did before.
    for (const SceneSection& section : sceneSections())
      if (json part = section.capture(scene, index); !part.empty()) doc[section.key] = std::move(part);
  }
  // Items a save held whose template is missing this run go back into every save unchanged
  // (their ropes are not kept), as far as a save may hold items.
  if (const auto* kept = scene.onMainCamera<KeptItems>())
    for (const json& item : kept->items)
      if (items.size() < kMaxItems) items.push_back(item);
  doc["items"] = std::move(items);
  doc["ropes"] = std::move(ropes);
  return doc;
}

}  // namespace save
