#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/ClipLibrary.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentPack.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/QuitRequest.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/setup/SceneSetup.h"
#include "sandbox/createInstance.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Frames a spawned template runs before it is let go: enough for every start, the first
// physics steps and the first contacts with what it was dropped on.
constexpr int kSpawnFrames = 5;
constexpr float kFrame = 1.0f / 60.0f;
// What all of a pack's sprites may take to draw once, together, at every start (processor time).
constexpr double kPackDrawSeconds = 3;

// Every sprite must draw: the game reads them all but draws each only when it is shown.
void checkSprites(const std::string& dir) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(fs::path(dir) / "sprites", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".svg") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    if (sb::quitRequested()) return;
    std::string text, error;
    if (!sb::readBoundedFile(p.string(), sb::JsonLimits{}.maxBytes, text, error)) {
      sb::logContentError("sprite " + error);
      continue;
    }
    const std::string problem = sb::SpriteLibrary::svgProblem(text, true);
    if (!problem.empty()) sb::logContentError("sprite \"" + p.string() + "\" " + problem);
  }
}

int slotCount(const sb::Object& o) {
  int n = o.get<createInstance>() ? 1 : 0;
  for (int i = 0; i < o.childCount(); ++i) n += slotCount(*o.child(i));
  return n;
}

int slotCount(const sb::Scene& scene) {
  int n = 0;
  for (const sb::Object* root : scene.roots()) n += slotCount(*root);
  return n;
}

// Drops a copy of every template into the scene, as an inventory slot does, and lets it run a
// few frames: what only goes wrong once a template is live (a handler it names, copies that
// spawn each other, physics it cannot take) shows here.
// `only` narrows it to the templates whose names start so (one pack's).
void spawnEveryTemplate(sb::Scene& scene, std::string_view only = {}) {
  for (sb::Object* t : scene.templates()) {
    if (sb::quitRequested()) return;
    if (t->name().rfind(only, 0) != 0) continue;
    sb::Object* copy = createInstance::placeItem(scene, t, {0, 3});
    if (!copy) continue;
    scene.release(*copy);
    for (int i = 0; i < kSpawnFrames; ++i) scene.frame(kFrame);
    scene.destroy(copy);
    scene.frame(kFrame);
  }
}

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
  for (const std::string& f : game.templateFiles()) gameFiles.emplace(fs::path(f).stem().string(), f);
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
  if (!mine.empty()) return mine;
  // Every sprite must draw, and every item must run once spawned, as the game's own must. A
  // pack's sprites are drawn apart from the game, each within bounds and all of them within
  // one more, so no pack holds up the start for longer than that.
  double spent = 0;
  for (const auto& [name, svg] : pack.sprites) {
    if (sb::quitRequested()) return {pack.folder + ": not checked to the end (the game is quitting)"};
    const bool outOfTime = spent >= kPackDrawSeconds;
    std::string problem;
    if (outOfTime) {
      problem = "was not drawn: the pack's sprites took longer than " + std::to_string(static_cast<int>(kPackDrawSeconds)) +
                " s to draw";
    } else {
      double took = 0;
      problem = sb::SpriteLibrary::outsideSvgProblem(svg, kPackDrawSeconds - spent, &took);
      spent += took;
    }
    if (problem.empty()) continue;
    mine.push_back("sprite \"" + pack.spriteFiles.at(name) + "\" " + problem);
    sb::logContentError(mine.back());
    if (outOfTime) break;  // one line says it for the rest
  }
  if (!mine.empty()) return mine;
  // What goes wrong only in play names no file; what the pack's items met while the game's
  // own stood by is the pack's.
  const std::uint64_t before = sb::contentErrorCount();
  spawnEveryTemplate(scratch, pack.qualified(""));
  if (sb::quitRequested()) return {pack.folder + ": not checked to the end (the game is quitting)"};
  if (const std::uint64_t met = sb::contentErrorCount() - before; met > 0)
    mine.push_back(pack.folder + ": its items met " + std::to_string(met) + " content error" + (met == 1 ? "" : "s") +
                   " once spawned (above)");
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
      // What is left unchecked is left out; the game is on its way out anyway.
      if (sb::quitRequested()) return skipped;
      sb::ContentPack pack;
      std::vector<std::string> errors;
      if (sb::PackFolder::read(folder, pack, errors, packLimits())) {
        if (auto t = taken.find(pack.id); t != taken.end())
          errors.push_back(pack.folder + ": a pack named \"" + pack.id + "\" is already loaded from " + t->second);
      }
      for (const std::string& e : errors) sb::logContentError(e);
      if (errors.empty()) errors = buildPack(game, pack);
      if (sb::quitRequested()) return skipped;  // a pack cut short by the quit is not its fault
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
  // The decision rests on content errors alone, the kind a headless run counts.
  const std::uint64_t before = sb::contentErrorCount();
  sb::ContentCatalog catalog;
  catalog.open(contentDir);
  const int skipped = addPacks(catalog, packFolders);
  int objects = 0, templates = 0;
  const int scenes = catalog.sceneCount();
  // The scene players spawn items in (the one with the most inventory slots) takes a copy of
  // every template; without scenes a bare one does.
  std::unique_ptr<sb::Scene> playground;
  int playgroundSlots = -1;
  for (int i = 0; i < std::max(scenes, 1) && !sb::quitRequested(); ++i) {
    auto scratch = std::make_unique<sb::Scene>(scenes ? catalog.sceneName(i) : "templates");
    // The scene as the game builds it, so its objects wake as they would in play.
    sb::addSceneSystems(*scratch);
    const sb::BuildReport r = sb::buildScene(*scratch, catalog, scenes ? i : -1);
    objects += r.objects;
    templates = r.templates;
    const int slots = slotCount(*scratch);
    if (slots > playgroundSlots) {
      playgroundSlots = slots;
      playground = std::move(scratch);
    }
  }
  if (playground) spawnEveryTemplate(*playground);
  playground.reset();
  checkSprites(contentDir);
  sb::DrawLayers::load(contentDir + "/layers.json");
  sb::ClipLibrary sounds;
  sounds.loadFolder(contentDir + "/sounds");
  const std::uint64_t contentErrors = sb::contentErrorCount() - before;
  sb::setLogSink({});
  if (sb::quitRequested()) {
    out << "content check stopped: the game was asked to quit\n";
    return sb::quitExitCode() != 0 ? sb::quitExitCode() : 1;
  }
  if (contentErrors > 0 || skipped > 0) {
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
