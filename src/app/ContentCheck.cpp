#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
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

// Every sprite must draw: the game reads them all but draws each only when it is shown.
void checkSprites(const std::string& dir) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(fs::path(dir) / "sprites", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".svg") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string problem = in ? sb::SpriteLibrary::svgProblem(text.str(), true) : "cannot be read";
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
void spawnEveryTemplate(sb::Scene& scene) {
  for (sb::Object* t : scene.templates()) {
    sb::Object* copy = createInstance::placeItem(scene, t, {0, 3});
    if (!copy) continue;
    copy->setActive(true);
    for (int i = 0; i < kSpawnFrames; ++i) scene.frame(kFrame);
    scene.destroy(copy);
    scene.frame(kFrame);
  }
}

}  // namespace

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
  // The decision rests on content errors alone, the kind a headless run counts.
  const std::uint64_t before = sb::contentErrorCount();
  sb::ContentCatalog catalog;
  catalog.open(contentDir);
  int objects = 0, templates = 0;
  const int scenes = catalog.sceneCount();
  // The scene players spawn items in (the one with the most inventory slots) takes a copy of
  // every template; without scenes a bare one does.
  std::unique_ptr<sb::Scene> playground;
  int playgroundSlots = -1;
  for (int i = 0; i < std::max(scenes, 1); ++i) {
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
  if (contentErrors > 0) {
    out << "content: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << contentDir << "\n";
    return 1;
  }
  out << "content ok: " << scenes << (scenes == 1 ? " scene, " : " scenes, ") << templates << " templates, " << objects
      << " objects built from " << contentDir << "\n";
  return 0;
}

}  // namespace app
