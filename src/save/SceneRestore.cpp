#include "save/SceneRestore.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Camera.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/render/LineDrawer.h"
#include "platform/services/SettingsStore.h"
#include "sandbox/Backgrounds.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/RopeTool.h"
#include "sandbox/display.h"
#include "save/ItemRestore.h"
#include "save/KeptItems.h"
#include "save/SaveFormat.h"
#include "save/SceneSections.h"
#include "save/TreePath.h"
#include "vocab/Vocabulary.h"

namespace save {
namespace {

using nlohmann::json;

// The type test comes first because get<double> throws on a string or null. The limit is inclusive
// and covers both signs: with a limit of 100, -100 passes and 100.5 fails.
bool saneNumber(const json& v, double limit) {
  return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= limit;
}

// Takes away everything the player made: each item goes at the end of the frame, and is
// switched off now so it has no part in what is left of this one.
void clearScene(sb::Scene& scene, display& d) {
  for (const SceneSection& section : sceneSections())
    if (section.clear) section.clear(scene);
  for (std::size_t i = 0; i < d.ropeList.size(); ++i)
    if (sb::Object* first = d.ropeList[i].get()) {
      if (auto* joint = first->get<sb::DistanceJoint>()) {
        joint->setEnabled(false);
        scene.destroy(joint);
      }
      if (auto* line = first->get<sb::LineDrawer>()) scene.destroy(line);
    }
  d.ropeList.clear();
  d.ropeList2.clear();
  d.preesedInstRope1 = nullptr;
  d.preesedInstRope2 = nullptr;
  d.pressedInst = nullptr;
  std::vector<sb::Object*> doomed;
  for (const auto& ref : d.globalList)
    if (sb::Object* o = ref.get()) doomed.push_back(o);
  for (sb::Object* root : scene.roots())
    if (root->spawnedFrom()) doomed.push_back(root);
  for (sb::Object* o : doomed) {
    if (o->destroyPending()) continue;
    o->setActive(false);
    scene.destroy(o);
  }
  d.globalList.clear();
  d.otherButtonsOff();
}

void restoreRopes(sb::Scene& scene, display& d, const json& ropes, const std::vector<sb::Object*>& items,
                  RestoreReport& report) {
  if (!ropes.is_array()) {
    report.problems.push_back("'ropes' is not a list; no rope is tied");
    return;
  }
  for (std::size_t i = 0; i < ropes.size(); ++i) {
    const json& rope = ropes[i];
    const std::string where = "ropes[" + std::to_string(i) + "]: ";
    std::string error;
    if (!rope.is_object()) {
      report.problems.push_back(where + "expected an object; the rope is skipped");
      continue;
    }
    const auto len = rope.find("length");
    if (len == rope.end() || !saneNumber(*len, kMaxCoordinate) || len->get<double>() < 0) {
      report.problems.push_back(where + "'length' is not a distance; the rope is skipped");
      continue;
    }
    sb::Object* first = rope.contains("from") ? findEnd(scene, rope["from"], items, error) : nullptr;
    sb::Object* second = first && rope.contains("to") ? findEnd(scene, rope["to"], items, error) : nullptr;
    if (!first || !second || first == second) {
      report.problems.push_back(where + (error.empty() ? std::string("needs two different ends") : error) +
                                "; the rope is skipped");
      continue;
    }
    if (first->get<sb::DistanceJoint>() || first->get<sb::LineDrawer>()) {
      report.problems.push_back(where + "its first end already holds a rope; the rope is skipped");
      continue;
    }
    sandbox::tieRope(d, *first, *second);
    if (auto* joint = first->get<sb::DistanceJoint>()) joint->setDistance(len->get<float>());
    ++report.ropes;
  }
}

void restoreCamera(sb::Scene& scene, display& d, const json& camera, RestoreReport& report) {
  sb::Object* cam = scene.mainCamera();
  if (!cam) return;
  if (!camera.is_object()) {
    report.problems.push_back("'camera' is not an object; the camera stays where it is");
    return;
  }
  if (const auto p = camera.find("position"); p != camera.end()) {
    // Both coordinates must be good, so [3, "x"] moves nothing. A good pair outside the pan limits
    // is clamped without a report.
    if (p->is_array() && p->size() == 2 && saneNumber((*p)[0], kMaxCoordinate) && saneNumber((*p)[1], kMaxCoordinate))
      cam->transform().setPosition(sandbox::kCameraPan.clamp({(*p)[0].get<float>(), (*p)[1].get<float>()}));
    else
      report.problems.push_back("camera 'position' is not [x, y]; the camera stays where it is");
  }
  // An absent key is no problem and leaves the value alone; a bad one is reported; a number out of
  // range is quietly clamped.
  auto zoom = [&](const char* key, float& into) {
    const auto z = camera.find(key);
    if (z == camera.end()) return;
    if (!saneNumber(*z, kMaxCoordinate)) {
      report.problems.push_back(std::string("camera '") + key + "' is not a number; the zoom stays as it is");
      return;
    }
    into = std::clamp(z->get<float>(), sandbox::kMinHalfHeight, sandbox::kMaxHalfHeight);
  };
  // captureScene saves the camera's half height and the display's zoom as separate values, so each
  // is restored from its own key, within the same limits.
  if (auto* c = cam->get<sb::Camera>()) zoom("halfHeight", c->halfHeight);
  zoom("zoom", d.orthSize);
}

void restoreBackground(display& d, const json& bg, RestoreReport& report) {
  // The integer test also refuses 2.0, which JSON parsing stores as a float, and it has to come
  // before the get calls, which throw on a string.
  if (!bg.is_number_integer() || bg.get<long long>() < 1 || bg.get<long long>() > vocab::kBackgroundCount) {
    report.problems.push_back("'background' is " + sb::describeJson(bg) + ", not 1 to " +
                              std::to_string(vocab::kBackgroundCount) + "; the background stays as it is");
    return;
  }
  const int value = bg.get<int>();
  // captureScene reads the background from this setting and not from the scene, so without this
  // line the next save would record the previous number.
  sb::storedSettings().setInt(vocab::kSettingBackground, value);
  sandbox::applyBackground(d, value, d.bgButton.get());
}

// Items whose template is missing ride along in the scene, unplaced, until the next restore.
void keepItems(sb::Scene& scene, std::vector<json> items) {
  sb::Object* camera = scene.mainCamera();
  if (!camera) return;
  KeptItems* kept = camera->get<KeptItems>();
  if (!kept && items.empty()) return;
  if (!kept) kept = &camera->add<KeptItems>();
  kept->items = std::move(items);
}

}  // namespace

sb::Object* findEnd(sb::Scene& scene, const json& end, const std::vector<sb::Object*>& items,
                    std::string& error) {
  if (!end.is_object()) return error = "an end must be an object", nullptr;
  if (const auto item = end.find("item"); item != end.end()) {
    const auto path = end.find("path");
    if (!item->is_number_integer() || item->get<long long>() < 0 || path == end.end() || !path->is_string())
      return error = "an item end needs 'item' (a number) and 'path' (a string)", nullptr;
    const auto i = item->get<std::uint64_t>();
    if (i >= items.size()) return error = "item " + std::to_string(i) + " does not exist", nullptr;
    if (!items[i]) return error = "item " + std::to_string(i) + " was skipped", nullptr;
    sb::Object* o = findByPath(*items[i], path->get<std::string>());
    if (!o) error = "item " + std::to_string(i) + " has no object '" + path->get<std::string>() + "'";
    return o;
  }
  const auto where = end.find("scene");
  if (where == end.end() || !where->is_string()) return error = "an end needs 'item' or 'scene'", nullptr;
  const std::string path = where->get<std::string>();
  const std::string rootName = path.substr(0, path.find('/'));
  for (sb::Object* root : scene.roots())
    if (!root->spawnedFrom() && !root->destroyPending() && root->name() == rootName) {
      const std::size_t slash = path.find('/');
      sb::Object* o = slash == std::string::npos ? root : findByPath(*root, path.substr(slash + 1));
      if (o) return o;
    }
  return error = "the scene has no object '" + path + "'", nullptr;
}

std::string RestoreReport::summary() const {
  std::string out;
  for (const std::string& p : problems) out += p + "\n";
  return out;
}

// The format is tested before the version, so a foreign JSON file is reported as not being a save
// at all. The version must match exactly; older ones are refused too. An empty result also
// promises that 'items' exists and is a list, which restoreScene relies on.
std::string checkHeader(const json& save) {
  if (!save.is_object()) return "a save is a JSON object, this is " + sb::describeJson(save);
  const auto format = save.find("format");
  if (format == save.end() || *format != kFormatName)
    return "not a scene save ('format' is not \"" + std::string(kFormatName) + "\")";
  const auto version = save.find("version");
  if (version == save.end() || !version->is_number_integer())
    return "the save has no version number";
  if (version->get<long long>() != kFormatVersion)
    return "the save is version " + version->dump() + "; this game reads version " + std::to_string(kFormatVersion);
  const auto items = save.find("items");
  if (items == save.end() || !items->is_array()) return "'items' is missing or not a list";
  if (items->size() > kMaxItems) return "the save holds more than " + std::to_string(kMaxItems) + " items";
  return "";
}

RestoreReport restoreScene(sb::Scene& scene, const json& save) {
  RestoreReport report;
  if (std::string bad = checkHeader(save); !bad.empty()) {
    report.problems.push_back(bad + "; nothing was loaded");
    return report;
  }
  display* d = scene.onMainCamera<display>();
  if (!d) {
    report.problems.push_back("this scene has no scene controller to load into; nothing was loaded");
    return report;
  }
  // Every item is read and checked before the scene is touched.
  const std::vector<sb::Object*> templates = scene.templates();
  const json& items = save["items"];
  std::vector<ParsedItem> parsed(items.size());
  std::vector<bool> good(items.size(), false);
  std::vector<json> kept;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string error;
    std::vector<std::string> notes;
    const std::string where = "items[" + std::to_string(i) + "]";
    good[i] = parsed[i].read(items[i], templates, error, notes);
    const std::string named = parsed[i].templateName().empty() ? where : where + " (" + parsed[i].templateName() + ")";
    if (!good[i] && parsed[i].templateMissing()) {
      kept.push_back(items[i]);
      ++report.kept;
      report.problems.push_back(named + ": " + error + "; the item is skipped, and kept in saves until it is back");
    } else if (!good[i]) {
      report.problems.push_back(named + ": " + error + "; the item is skipped");
    }
    for (const std::string& n : notes) report.problems.push_back(named + ": " + n);
  }
  clearScene(scene, *d);
  report.loaded = true;
  keepItems(scene, std::move(kept));
  std::vector<sb::Object*> spawned(items.size(), nullptr);
  std::size_t bodies = 0, leftOut = 0, firstLeftOut = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!good[i]) continue;
    // A scene far past what the game can move frame by frame loads as much of it as it can.
    const std::size_t more = parsed[i].bodies();
    if (bodies + more > kMaxBodies) {
      if (leftOut++ == 0) firstLeftOut = i;
      continue;
    }
    bodies += more;
    spawned[i] = parsed[i].spawn(scene);
    if (!spawned[i]) {
      report.problems.push_back("items[" + std::to_string(i) + "]: template '" + parsed[i].templateName() +
                                "' could not be spawned; the item is skipped");
      continue;
    }
    d->globalList.emplace_back(spawned[i]);
    ++report.items;
  }
  if (leftOut > 0)
    report.problems.insert(report.problems.begin(),
                           "the save holds more bodies than the " + std::to_string(kMaxBodies) +
                               " a scene is loaded with; " + std::to_string(leftOut) + " items from items[" +
                               std::to_string(firstLeftOut) + "] on were left out");
  if (const auto ropes = save.find("ropes"); ropes != save.end()) restoreRopes(scene, *d, *ropes, spawned, report);
  for (const SceneSection& section : sceneSections())
    if (const auto part = save.find(section.key); part != save.end() && section.restore)
      section.restore(scene, *part, spawned, report);
  if (const auto camera = save.find("camera"); camera != save.end()) restoreCamera(scene, *d, *camera, report);
  if (const auto bg = save.find("background"); bg != save.end()) restoreBackground(*d, *bg, report);
  return report;
}

RestoreReport restoreSceneText(sb::Scene& scene, std::string_view text, std::string_view source) {
  json doc;
  std::string error;
  // Text that cannot be parsed ends here, before the scene is looked at.
  if (!sb::readJson(source, text, doc, error, saveJsonLimits())) {
    RestoreReport report;
    report.problems.push_back(error + "; nothing was loaded");
    return report;
  }
  return restoreScene(scene, doc);
}

}  // namespace save
