#pragma once
#include <string>
#include <vector>

namespace sb {

class ContentCatalog;
class Scene;

/// What building one scene from content gave.
struct BuildReport {
  std::vector<std::string> errors;  // each already logged
  int templates = 0;
  int objects = 0;
  /// True when nothing was wrong.
  bool ok() const { return errors.empty(); }
};

/// Builds every template of the catalog and scene file `index` into `scene` (which should be
/// empty). Bad content is left out and reported; the rest is built.
BuildReport buildScene(Scene& scene, const ContentCatalog& catalog, int index);

}  // namespace sb
