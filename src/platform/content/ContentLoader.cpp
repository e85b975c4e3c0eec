#include "platform/content/ContentLoader.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/content/AssetNames.h"
#include "platform/content/JsonFile.h"
#include "platform/core/FieldIO.h"
#include "platform/core/FieldOps.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/ValueLimits.h"

namespace sb {

using json = nlohmann::json;

namespace {

// Drops the folders and the last extension: "items/door.old.json" gives "door.old". Without a
// slash, find_last_of returns npos and npos + 1 wraps to 0, so the whole text is kept.
std::string stemOf(const std::string& path) {
  std::string s = path.substr(path.find_last_of('/') + 1);
  const auto dot = s.rfind('.');
  return dot == std::string::npos ? s : s.substr(0, dot);
}

// What a pack may write where a name goes: never a path, never another pack's or a game
// name spelt with its separator.
bool plainName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// "%g" rounds to six significant digits, so a value just past a limit can print the same as the
// limit itself. A large one reads like 1e+06. 32 characters hold the longest result.
std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

struct ContentLoader::Impl {
  struct Document {
    std::string source;
    json data;
    bool isScene = false;
    std::optional<NameScope> scope;
    std::vector<Object*> roots;  // scene roots, held inactive until finish()
  };
  // A component whose fields wait for finish(). The pointers are raw and nothing here tracks
  // lifetimes, so the component and its tree root must not be destroyed between the add call and
  // finish().
  struct Pending {
    Component* component;
    Object* treeRoot;
    std::string path;  // object path for messages
    const json* fields;
    const Document* doc;
  };

  explicit Impl(Scene& s) : scene(s) {}

  Scene& scene;
  std::vector<std::unique_ptr<Document>> docs;  // owned here so the json the Pending entries point to stays put
  std::vector<Pending> pending;
  // std::less<> lets findTemplate() search with a string_view without building a string first.
  std::map<std::string, Object*, std::less<>> templates;
  // Maps a template name to the file that defined it, so a second file claiming the name can be
  // told who has it.
  std::map<std::string, std::string, std::less<>> templateSources;
  // Only grows: add() compares its size before and after to tell whether one file failed, while
  // finish() tests the whole list.
  std::vector<std::string> errors;
  int objects = 0;
  bool finished = false;
  // Null means sprite and clip names are not checked at all.
  const AssetNames* assets = nullptr;

  void error(const std::string& message) {
    logContentError(message);
    errors.push_back(message);
  }
  // Gives "file: object path: what", for example "a.json: Door/Handle: active: expected true or
  // false". An empty path drops the middle part, as for faults of the file as a whole.
  void error(const Document& d, const std::string& path, const std::string& what) {
    error(d.source + ": " + (path.empty() ? "" : path + ": ") + what);
  }

  bool add(const std::string& source, std::string_view text, bool isScene, const NameScope* scope = nullptr);
  Object* build(const json& j, Object* parent, Object* treeRoot, Document& d, const std::string& parentPath,
                const std::string& fallbackName);
  void readTransform(const json& t, Object& o, Document& d, const std::string& path);
  void readComponents(const json& list, Object& o, Object* treeRoot, Document& d, const std::string& path);
  void setFields(const Pending& p);
  Object* resolve(const std::string& text, Object* treeRoot, const Document& d, std::string& err) const;
};

bool ContentLoader::Impl::add(const std::string& source, std::string_view text, bool isScene, const NameScope* scope) {
  assert(!finished && "add files before finish()");
  const std::size_t before = errors.size();
  auto doc = std::make_unique<Document>();
  doc->source = source;
  doc->isScene = isScene;
  if (scope) doc->scope = *scope;
  std::string err;
  if (!parseJson(source, text, doc->data, err)) {
    error(err);
    return false;
  }
  Document& d = *doc;
  docs.push_back(std::move(doc));
  if (!isScene) {
    build(d.data, nullptr, nullptr, d, "", stemOf(source));
    return errors.size() == before;
  }
  if (!d.data.is_object()) {
    error(d, "", "a scene file must be an object with an \"objects\" list");
    return false;
  }
  for (const auto& [key, value] : d.data.items())
    if (key != "objects") error(d, "", "unknown key \"" + key + "\"");
  auto it = d.data.find("objects");
  if (it == d.data.end() || !it->is_array()) {
    error(d, "", "a scene file must be an object with an \"objects\" list");
    return false;
  }
  for (const json& j : *it) build(j, nullptr, nullptr, d, "", "Object");
  return errors.size() == before;
}

Object* ContentLoader::Impl::build(const json& j, Object* parent, Object* treeRoot, Document& d,
                                   const std::string& parentPath, const std::string& fallbackName) {
  if (!j.is_object()) {
    error(d, parentPath, "an object must be written as a JSON object");
    return nullptr;
  }
  std::string name = fallbackName;
  auto nameIt = j.find("name");
  const std::string guessPath = parentPath.empty() ? fallbackName : parentPath + "/<unnamed>";
  if (nameIt == j.end()) error(d, guessPath, "name: missing");
  else if (!nameIt->is_string() || nameIt->get<std::string>().empty()) error(d, guessPath, "name: expected a non-empty string");
  else name = nameIt->get<std::string>();
  const bool isRoot = parent == nullptr;
  if (isRoot && d.scope) {
    if (!plainName(name)) {
      error(d, name, "name: expected a plain name (letters, digits, \" \", \"_\", \"-\", \".\"), not a path");
      return nullptr;
    }
    name = d.scope->prefix + name;
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

  if (isRoot && !d.isScene) {
    auto taken = templateSources.find(name);
    if (taken != templateSources.end()) {
      error(d, path, "template name already used by " + taken->second);
      return nullptr;
    }
  }
  Object* o = nullptr;
  if (!isRoot) {
    o = &scene.createObject(name, parent);
  } else if (d.isScene) {
    o = &scene.createObject(name);
    o->holdActivation(true);  // until every field and every active flag is in place
  } else {
    o = &scene.createTemplate(name);
    templates[name] = o;
    templateSources[name] = d.source;
  }
  ++objects;
  if (!treeRoot) treeRoot = o;

  bool active = true;
  for (const auto& [key, value] : j.items()) {
    if (key == "name" || key == "components" || key == "children") continue;
    if (key == "tag" || key == "layer") {
      if (!value.is_string()) {
        error(d, path, key + ": expected a string");
        continue;
      }
      if (key == "tag") o->setTag(value.get<std::string>());
      else o->setLayer(value.get<std::string>());
    } else if (key == "active") {
      if (!value.is_boolean()) error(d, path, "active: expected true or false");
      else active = value.get<bool>();
    } else if (key == "transform") {
      readTransform(value, *o, d, path);
    } else {
      error(d, path, "unknown key \"" + key + "\"");
    }
  }
  if (isRoot && d.isScene) d.roots.push_back(o);
  o->setActive(active);

  if (auto it = j.find("components"); it != j.end()) readComponents(*it, *o, treeRoot, d, path);
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) error(d, path, "children: expected a list of objects");
    else
      for (const json& child : *it) build(child, o, treeRoot, d, path, "Object");
  }
  return o;
}

// Treats each key by itself: a bad position is reported and keeps its default while a good scale
// beside it still takes effect.
void ContentLoader::Impl::readTransform(const json& t, Object& o, Document& d, const std::string& path) {
  if (!t.is_object()) {
    error(d, path, "transform: expected an object");
    return;
  }
  Transform& tr = o.transform();
  // Reads `v` as a number (`count` 0) or a list of 2..count numbers, each within +-limit: a
  // place, turn or scale past these leaves bodies below the object unusable to physics, so it
  // is refused here and the object keeps its default.
  auto read = [&](const std::string& key, const json& v, std::size_t count, float limit, const char* expected,
                  float* out) {
    const bool list = count > 0;
    // A plain number counts as one value, a list as its length. With `count` 3, [4, 5] gives n = 2
    // and the caller's third entry keeps its preset 0; with `count` 2, exactly two numbers pass.
    const std::size_t n = list && v.is_array() ? v.size() : 1;
    if (list ? (!v.is_array() || n < 2 || n > count) : !v.is_number()) {
      error(d, path, "transform." + key + ": expected " + expected);
      return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const json& x = list ? v[i] : v;
      if (!x.is_number()) {
        error(d, path, "transform." + key + ": expected " + expected);
        return false;
      }
      const double value = x.get<double>();
      // Written as a negated <= so that NaN, which fails every such comparison, is refused as
      // well.
      if (!(std::fabs(value) <= limit)) {
        error(d, path, "transform." + key + ": " + numberText(value) + " is outside " + numberText(-limit) + " to " +
                           numberText(limit));
        return false;
      }
      // Earlier entries of `out` may already be written when a later one fails, so callers use the
      // array only after true.
      out[i] = static_cast<float>(value);
    }
    return true;
  };
  for (const auto& [key, v] : t.items()) {
    if (key == "position") {
      float p[3] = {0, 0, 0};
      if (read(key, v, 3, limits::kMaxCoordinate, "[x, y] or [x, y, z]", p)) tr.setLocalPosition({p[0], p[1], p[2]});
    } else if (key == "rotation") {
      float r = 0;
      if (read(key, v, 0, limits::kMaxAngle, "a number (degrees)", &r)) tr.setLocalRotation(r);
    } else if (key == "scale") {
      float sc[2] = {1, 1};
      if (read(key, v, 2, limits::kMaxScale, "[x, y]", sc)) tr.setLocalScale({sc[0], sc[1]});
    } else {
      error(d, path, "transform: unknown key \"" + key + "\"");
    }
  }
}

// Adds components in list order. A faulty entry is skipped and the next one still tried.
void ContentLoader::Impl::readComponents(const json& list, Object& o, Object* treeRoot, Document& d,
                                         const std::string& path) {
  if (!list.is_array()) {
    error(d, path, "components: expected a list");
    return;
  }
  for (const json& entry : list) {
    auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
      error(d, path, "components: each entry needs a \"type\" name");
      continue;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (!type) {
      error(d, path, typeName + ": unknown component type");
      continue;
    }
    bool enabled = true;
    // Points into the document's json, not at a copy. It stays null when "fields" is absent or not
    // an object, and then nothing is queued.
    const json* fields = nullptr;
    for (const auto& [key, v] : entry.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!v.is_boolean()) error(d, path, typeName + ".enabled: expected true or false");
        else enabled = v.get<bool>();
      } else if (key == "fields") {
        if (!v.is_object()) error(d, path, typeName + ".fields: expected an object");
        else fields = &v;
      } else {
        error(d, path, typeName + ": unknown key \"" + key + "\" (fields go in \"fields\")");
      }
    }
    // Reached even when "enabled" or "fields" was faulty; only a missing or unknown type leaves
    // the component out.
    Component& c = o.add(*type);
    if (!enabled) c.setEnabled(false);
    if (fields) pending.push_back({&c, treeRoot, path, fields, &d});
  }
}

namespace {
Object* resolveReference(const std::string& text, Object* treeRoot, const Scene& scene,
                         const std::function<Object*(const std::string&)>& findTemplate, std::string& err);
}  // namespace

Object* ContentLoader::Impl::resolve(const std::string& text, Object* treeRoot, const Document& d,
                                     std::string& err) const {
  return resolveReference(text, treeRoot, scene, [this, &d](const std::string& name) -> Object* {
    if (d.scope) {
      if (!plainName(name)) return nullptr;
      if (auto own = templates.find(d.scope->prefix + name); own != templates.end()) return own->second;
    }
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second;
  }, err);
}

namespace {

// The template lookup is passed in because the two callers search different places. Null is the
// failure result, with the reason in `err`.
Object* resolveReference(const std::string& text, Object* treeRoot, const Scene& scene,
                         const std::function<Object*(const std::string&)>& findTemplate, std::string& err) {
  const std::string quoted = "\"" + text + "\"";
  if (text.empty()) {
    err = "an empty reference (use null for none)";
    return nullptr;
  }
  const std::string rest = text.substr(1);
  switch (text[0]) {
    case '@': {
      if (Object* t = findTemplate(rest)) return t;
      err = quoted + " names no template";
      return nullptr;
    }
    case '#': {
      if (Object* o = treeRoot->findPath(rest)) return o;
      err = quoted + " names nothing below " + treeRoot->name();
      return nullptr;
    }
    case '%': {
      // "%Door/Handle" splits into root name "Door" and path "Handle"; without a slash, substr(0,
      // npos) takes the whole name. Several roots may share a name, so the loop goes on until one
      // of them has the path.
      const auto slash = rest.find('/');
      const std::string rootName = rest.substr(0, slash);
      for (Object* r : scene.roots()) {
        if (r->name() != rootName) continue;
        Object* o = slash == std::string::npos ? r : r->findPath(rest.substr(slash + 1));
        if (o) return o;
      }
      err = quoted + " names no object of the scene";
      return nullptr;
    }
    default:
      err = quoted + " is not a reference: start it with @ (a template), # (this file) or % (a scene object)";
      return nullptr;
  }
}

}  // namespace

namespace {

// Reads a value for field f without storing it. Sprite and clip names the content folder does
// not have are cleared and listed, each as "[i]: no ..." (a single field gives ": no ...").
std::unique_ptr<ParsedField> parseField(const FieldInfo& f, const json& value, const reflect::ObjectResolver& resolver,
                                        const AssetNames* assets, std::vector<std::string>& unknown, std::string& err,
                                        const NameScope* scope = nullptr) {
  if (!reflect::checkRange(f, value, err)) return nullptr;
  std::unique_ptr<ParsedField> parsed = f.ops->parse(value, resolver, err);
  if (!parsed || (!assets && !scope) || !f.ops->hasAssets()) return parsed;
  parsed->visitAssets([&](reflect::AssetKind kind, std::string& name, const std::string& where) {
    if (name.empty()) return;
    const bool sprite = kind == reflect::AssetKind::Sprite;
    if (scope) {
      if (!plainName(name)) {
        unknown.push_back(where + ": \"" + name + "\" is not a plain name (a pack names its sprites and sounds, never paths)");
        name.clear();
        return;
      }
      if (sprite && scope->own && scope->own->sprites.count(name)) {
        name = scope->prefix + name;
        return;
      }
      if (!assets) return;
    }
    const bool known = sprite ? assets->sprites.count(name) > 0 : assets->clips.count(name) > 0;
    if (known || !(sprite ? assets->checkSprites : assets->checkClips)) return;
    unknown.push_back(where + ": no " + (sprite ? "sprite" : "sound") + " named \"" + name + "\"");
    name.clear();
  });
  return parsed;
}

}  // namespace

void ContentLoader::Impl::setFields(const Pending& p) {
  Component& c = *p.component;
  const std::string& typeName = c.type().name;
  const auto resolver = [this, &p](const std::string& text, std::string& err) {
    return resolve(text, p.treeRoot, *p.doc, err);
  };
  for (const auto& [key, value] : p.fields->items()) {
    const FieldInfo* f = c.type().field(key);
    if (!f) {
      error(*p.doc, p.path, typeName + "." + key + ": unknown field");
      continue;
    }
    std::string err;
    std::vector<std::string> unknown;
    const NameScope* scope = p.doc->scope ? &*p.doc->scope : nullptr;
    std::unique_ptr<ParsedField> parsed = parseField(*f, value, resolver, assets, unknown, err, scope);
    if (!parsed) {
      error(*p.doc, p.path, typeName + "." + key + ": " + err);
      continue;
    }
    // Content keeps the rest of a value with an unknown name in it: list positions mean something.
    for (const std::string& bad : unknown) error(*p.doc, p.path, typeName + "." + key + bad);
    parsed->assignTo(c);
  }
}

ContentLoader::ContentLoader(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
ContentLoader::~ContentLoader() = default;

// Only stores the pointer. Names are looked up during finish(), so this has to be called before
// it.
void ContentLoader::checkAssets(const AssetNames* names) { impl_->assets = names; }

bool ContentLoader::setField(Component& c, std::string_view field, const json& value, const AssetNames* assets,
                             std::string& error) {
  const std::string where = c.type().name + "." + std::string(field);
  const FieldInfo* f = c.type().field(field);
  if (!f) {
    error = where + ": unknown field";
    return false;
  }
  Object* treeRoot = &c.object();
  while (treeRoot->parent()) treeRoot = treeRoot->parent();
  Scene& scene = c.scene();
  const auto resolver = [&](const std::string& text, std::string& err) {
    return resolveReference(text, treeRoot, scene, [&scene](const std::string& name) -> Object* {
      for (Object* t : scene.templates())
        if (t->name() == name) return t;
      return nullptr;
    }, err);
  };
  std::string err;
  std::vector<std::string> unknown;
  std::unique_ptr<ParsedField> parsed = parseField(*f, value, resolver, assets, unknown, err);
  if (!parsed) {
    error = where + ": " + err;
    return false;
  }
  // An unknown sprite or sound name is refused too, and the field keeps what it had.
  if (!unknown.empty()) {
    error = where + unknown.front();
    return false;
  }
  parsed->assignTo(c);
  return true;
}

bool ContentLoader::addTemplateFile(const std::string& path, const NameScope* scope) {
  std::string text, err;
  if (!readTextFile(path, text, err)) {
    impl_->error(err);
    return false;
  }
  return addTemplate(path, text, scope);
}

bool ContentLoader::addTemplate(const std::string& source, std::string_view text, const NameScope* scope) {
  return impl_->add(source, text, false, scope);
}

bool ContentLoader::addSceneFile(const std::string& path) {
  std::string text, err;
  if (!readTextFile(path, text, err)) {
    impl_->error(err);
    return false;
  }
  return addScene(path, text);
}

bool ContentLoader::addScene(const std::string& source, std::string_view text) {
  return impl_->add(source, text, true);
}

bool ContentLoader::finish() {
  assert(!impl_->finished && "finish() runs once");
  impl_->finished = true;
  // Runs even when some files failed, so the faults of both passes end up in one list.
  for (const auto& p : impl_->pending) impl_->setFields(p);
  impl_->pending.clear();
  // Let go in file order, each tree parents first, once every reference and every active flag
  // is in place: what one root's components switch on or off as they wake stays so.
  for (const auto& d : impl_->docs)
    for (Object* root : d->roots) root->holdActivation(false);
  // Counts the errors of the add calls as well: one bad file makes this false although the others
  // are live.
  return impl_->errors.empty();
}

const std::vector<std::string>& ContentLoader::errors() const { return impl_->errors; }

Object* ContentLoader::findTemplate(std::string_view name) const {
  auto it = impl_->templates.find(name);
  return it == impl_->templates.end() ? nullptr : it->second;
}

int ContentLoader::objectCount() const { return impl_->objects; }
int ContentLoader::templateCount() const { return static_cast<int>(impl_->templates.size()); }

}  // namespace sb
