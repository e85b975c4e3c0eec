#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>

#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"

namespace app {

int ContentCheck::run(const std::string& contentDir, std::ostream& out) {
  // Templates are built again with every scene, so their errors would repeat: each distinct
  // log line goes out once.
  std::set<std::string> errors;
  std::set<std::string> seen;
  sb::setLogSink([&](sb::LogLevel level, std::string_view m) {
    if (level == sb::LogLevel::Error) errors.emplace(m);
    // The sink runs under the log's lock, so it writes the line itself.
    if (seen.emplace(m).second) {
      const char* what = level == sb::LogLevel::Error ? "error" : level == sb::LogLevel::Warning ? "warning" : "info";
      std::fprintf(stderr, "stickbox %s: %.*s\n", what, static_cast<int>(m.size()), m.data());
    }
  });
  sb::ContentCatalog catalog;
  catalog.open(contentDir);
  int objects = 0, templates = 0;
  const int scenes = catalog.sceneCount();
  for (int i = 0; i < std::max(scenes, 1); ++i) {
    sb::Scene scratch(scenes ? catalog.sceneName(i) : "templates");
    // The scene as the game builds it, so its objects wake as they would in play.
    sb::addSceneSystems(scratch);
    const sb::BuildReport r = sb::buildScene(scratch, catalog, scenes ? i : -1);
    objects += r.objects;
    templates = r.templates;
  }
  sb::setLogSink({});
  if (!errors.empty()) {
    out << "content: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << contentDir << "\n";
    return 1;
  }
  out << "content ok: " << scenes << (scenes == 1 ? " scene, " : " scenes, ") << templates << " templates, " << objects
      << " objects built from " << contentDir << "\n";
  return 0;
}

}  // namespace app
