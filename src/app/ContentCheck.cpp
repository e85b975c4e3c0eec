#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentPack.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"

namespace app {

namespace {

// Every "@name" a JSON document holds.
void templateReferences(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > 1 && s[0] == '@') out.insert(s.substr(1));
  } else if (j.is_structured()) {
    for (const auto& v : j) templateReferences(v, out);
  }
}

std::set<std::string> referencesOf(const std::string& file) {
  std::set<std::string> out;
  nlohmann::json j;
  std::string err;
  if (sb::readJsonFile(file, j, err)) templateReferences(j, out);
  return out;
}

}  // namespace

std::vector<std::string> ContentCheck::buildPack(const sb::ContentCatalog& game, const sb::ContentPack& pack) {
  sb::Scene scratch("pack " + pack.id);
  sb::addSceneSystems(scratch);
  sb::ContentLoader loader(scratch);
  loader.checkAssets(&game.assets());
  // Of the game's templates only those the pack names, and what they name in turn, are built
  // beside it: a pack can reach no others, and building all of them for every pack would slow
  // every start. A game template's file is named as the template is.
  std::map<std::string, std::string> gameFiles;
  for (const std::string& f : game.templateFiles()) gameFiles.emplace(std::filesystem::path(f).stem().string(), f);
  std::set<std::string> wanted, built;
  for (const std::string& f : pack.templateFiles) {
    const std::set<std::string> refs = referencesOf(f);
    wanted.insert(refs.begin(), refs.end());
  }
  while (!wanted.empty()) {
    const std::string name = *wanted.begin();
    wanted.erase(wanted.begin());
    const auto file = gameFiles.find(name);
    if (file == gameFiles.end() || !built.insert(name).second) continue;
    loader.addTemplateFile(file->second);
    for (const std::string& r : referencesOf(file->second))
      if (!built.count(r)) wanted.insert(r);
  }
  const sb::NameScope scope{pack.qualified(""), &pack.names};
  for (const std::string& f : pack.templateFiles) loader.addTemplateFile(f, &scope);
  loader.finish();
  // The game's own content answers for its own errors; the pack only for those in its files.
  std::vector<std::string> mine;
  const std::string prefix = pack.folder + "/";
  for (const std::string& e : loader.errors())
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
    out << "content: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << contentDir
        << (skipped > 0 ? " and its packs" : "") << "\n";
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
