#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/SceneRestore.h"

namespace sb {
class Object;
class Scene;
}  // namespace sb

namespace save {

/// Where each saved item's root stands in the document's "items".
using ItemIndex = std::unordered_map<const sb::Object*, std::size_t>;

/// A part of the save document kept by a library above this one (its things join items the
/// save holds): it is written by every capture under `key`, read back after the items and the
/// ropes, and its things are taken away with the player's items before a load. A save without
/// the key loads as one without those things.
struct SceneSection {
  std::string key;
  std::function<nlohmann::json(const sb::Scene&, const ItemIndex&)> capture;
  std::function<void(sb::Scene&, const nlohmann::json&, const std::vector<sb::Object*>& items, RestoreReport&)>
      restore;
  std::function<void(sb::Scene&)> clear;
};
/// Adds a section, replacing the one of the same key, so registering twice is harmless.
void addSceneSection(SceneSection section);
const std::vector<SceneSection>& sceneSections();

/// Where an object is, as a rope end is saved: inside a saved item ({"item", "path"}), an
/// object of the scene itself ({"scene"}), or null for a transient copy that is not saved.
nlohmann::json endOf(const sb::Object& end, const ItemIndex& items);
/// The object a saved end names among the loaded items (null: skipped) or the scene; nullptr
/// with what is wrong in `error`.
sb::Object* findEnd(sb::Scene& scene, const nlohmann::json& end, const std::vector<sb::Object*>& items,
                    std::string& error);

}  // namespace save
