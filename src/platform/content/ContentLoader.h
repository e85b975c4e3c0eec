#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sb {

class Component;
class Object;
class Scene;
struct AssetNames;

/// Builds content files (templates and scenes) into a scene in two passes: first every object
/// and component of every file, then every field, so references may point forward, into other
/// files and at templates. Bad content (unknown component types or fields, values of the wrong
/// type, dangling references, malformed JSON) is reported with the file, the object path and
/// the field, logged, and left out: the object goes on without that component or field.
///
/// File shapes: a template file is one object; a scene file is {"objects": [object, ...]}.
/// An object: {"name", "tag", "layer", "active", "transform": {"position": [x, y, z],
/// "rotation", "scale": [x, y]}, "components": [{"type", "enabled", "fields": {...}}],
/// "children": [object, ...]}. References in fields: "@name" a template, "#A/B" a path below
/// the root of the referring object's tree ("#" is that root), "%Name" or "%Name/A/B" a root
/// object of the scene.
/// Where the names of a file come from when it is not the game's own (an item pack): its
/// template is known as `prefix` + its name, and the names it writes ("@template", sprites) are
/// looked up as `prefix` + name among its `own` first, then among the game's. Names must be
/// plain names there, not paths.
struct NameScope {
  std::string prefix;
  const AssetNames* own = nullptr;  // its own sprites; must outlive the loader
};

class ContentLoader {
 public:
  /// A loader that builds into `scene`.
  explicit ContentLoader(Scene& scene);
  ~ContentLoader();
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  /// Checks sprite and clip names against these (they must outlive the loader); an unknown
  /// name is an error and the field is left empty.
  void checkAssets(const AssetNames* names);

  /// Reads a template file and builds its inactive tree (fields are set by finish()).
  bool addTemplateFile(const std::string& path, const NameScope* scope = nullptr);
  /// Builds a template from JSON text; `source` names it in messages.
  bool addTemplate(const std::string& source, std::string_view text, const NameScope* scope = nullptr);
  /// Reads a scene file and builds its objects, held inactive until finish().
  bool addSceneFile(const std::string& path);
  /// Builds scene objects from JSON text; `source` names it in messages.
  bool addScene(const std::string& source, std::string_view text);
  /// Second pass: sets every field, then switches the scene objects on as their files say.
  /// False when anything loaded so far had an error.
  bool finish();

  /// Sets one field of a live component from a value written as in a content file, with the
  /// loader's checks and messages ("stick.health: expected a whole number"); a rejected value
  /// leaves the field as it was. References resolve in the component's scene: "@name" its
  /// templates, "#A/B" below the root of the component's tree, "%Name" its root objects; sprite
  /// and clip names are checked against `assets` when given. Nothing is logged.
  static bool setField(Component& c, std::string_view field, const nlohmann::json& value, const AssetNames* assets,
                       std::string& error);

  /// Every error so far, each already logged.
  const std::vector<std::string>& errors() const;
  /// A template root built by this loader, by name, or nullptr.
  Object* findTemplate(std::string_view name) const;
  /// How many objects (template and scene, roots and children) were built.
  int objectCount() const;
  /// How many template trees were built.
  int templateCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sb
