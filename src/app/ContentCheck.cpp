#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentPack.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"

namespace app {

std::vector<std::string> ContentCheck::buildPack(const sb::ContentCatalog& game, const sb::ContentPack& pack) {
  sb::ContentCatalog trial = game;
  trial.addPack(pack);
  sb::Scene scratch("pack " + pack.id);
  sb::addSceneSystems(scratch);
  const sb::BuildReport r = sb::buildScene(scratch, trial, -1);
  // The game's own content answers for its own errors; the pack only for those in its files.
  std::vector<std::string> mine;
  const std::string prefix = pack.folder + "/";
  for (const std::string& e : r.errors)
    if (e.rfind(prefix, 0) == 0) mine.push_back(e);
  return mine;
}

sb::PackLimits ContentCheck::packLimits() {
  sb::PackLimits limits;
  // Each takes web addresses from its fields and fetches them, shows what comes back or opens
  // it: a pack would point the game at any server. Items have no need of them.
  limits.refusedTypes = {"admob", "AppLovin", "LoadCustomAd", "loadPicture"};
  return limits;
}

int ContentCheck::addPacks(sb::ContentCatalog& catalog, const std::vector<std::string>& packFolders) {
  const sb::ContentCatalog game = catalog;
  std::map<std::string, std::string> taken;  // id -> folder
  int skipped = 0;
  for (const std::string& packs : packFolders) {
    for (const std::string& folder : sb::PackFolder::list(packs)) {
      sb::ContentPack pack;
      std::vector<std::string> errors;
      if (sb::PackFolder::read(folder, pack, errors, packLimits())) {
        if (auto t = taken.find(pack.id); t != taken.end())
          errors.push_back(pack.folder + ": a pack named \"" + pack.id + "\" is already loaded from " + t->second);
      }
      for (const std::string& e : errors) sb::logError(e);
      if (errors.empty()) errors = buildPack(game, pack);
      if (!errors.empty()) {
        sb::logWarning("pack " + folder + " skipped: " + std::to_string(errors.size()) +
                       (errors.size() == 1 ? " problem" : " problems") + " (above)");
        ++skipped;
        continue;
      }
      taken[pack.id] = pack.folder;
      sb::logInfo("pack \"" + pack.title + "\" (" + pack.folder + "): " + std::to_string(pack.templateFiles.size()) +
                  " templates, " + std::to_string(pack.sprites.size()) + " sprites");
      catalog.addPack(std::move(pack));
    }
  }
  return skipped;
}

int ContentCheck::run(const std::string& contentDir, std::ostream& out, const std::vector<std::string>& packFolders) {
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
  const int skipped = addPacks(catalog, packFolders);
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
  if (!errors.empty() || skipped > 0) {
    if (skipped > 0) out << "packs: " << skipped << (skipped == 1 ? " pack" : " packs") << " skipped\n";
    out << "content: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << contentDir << "\n";
    return 1;
  }
  const std::size_t packs = catalog.packs().size();
  out << "content ok: " << scenes << (scenes == 1 ? " scene, " : " scenes, ") << templates << " templates, " << objects
      << " objects built from " << contentDir;
  if (packs > 0) out << " and " << packs << (packs == 1 ? " pack" : " packs");
  out << "\n";
  return 0;
}

}  // namespace app
