// Scene saves as a damaged disk or a hand edit might leave them, loaded into the shipped sandbox
// (every template the game has), which then runs a few frames with whatever loaded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"
#include "save/SceneRestore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static sb::ContentCatalog catalog;
  static const bool ready = [] {
    app::registerAllComponents();
    sb::setLogSink([](sb::LogLevel, std::string_view) {});
    catalog.open(STICKBOX_CONTENT_DIR);
    return true;
  }();
  (void)ready;
  sb::Scene scene("SampleScene");
  sb::addSceneSystems(scene);
  sb::buildScene(scene, catalog, 1);
  scene.frame(1.0f / 60);
  save::restoreSceneText(scene, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (int i = 0; i < 3; ++i) scene.frame(1.0f / 60);
  return 0;
}
