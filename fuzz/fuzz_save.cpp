// Scene saves as a damaged disk or a hand edit might leave them, loaded into the shipped sandbox
// (every template the game has), which then runs a few frames with whatever loaded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSetup.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"
#include "save/SceneRestore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Building the sandbox takes far longer than a load, so one scene serves every input: each
  // load clears what the one before made.
  static std::unique_ptr<sb::Scene> sandbox = [] {
    fuzzing::prepareGame();
    sb::ContentCatalog catalog;
    catalog.open(STICKBOX_CONTENT_DIR);
    auto s = std::make_unique<sb::Scene>("SampleScene");
    sb::addSceneSystems(*s);
    sb::buildScene(*s, catalog, 1);
    s->frame(1.0f / 60);
    return s;
  }();
  sb::Scene& scene = *sandbox;
  save::restoreSceneText(scene, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (int i = 0; i < 3; ++i) scene.frame(1.0f / 60);
  return 0;
}
