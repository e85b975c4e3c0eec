// Content files as a modder might break them: a template, then the same text as a scene, loaded
// with every component type the game knows, into a throwaway scene that then runs a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSetup.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Scene.h"
#include "platform/setup/SceneSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::prepareGame();
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sb::Scene scene("fuzz");
  sb::addSceneSystems(scene);  // every system a game scene has
  {
    sb::ContentLoader loader(scene);
    loader.addTemplate("fuzz.json", text);
    loader.addScene("fuzz_scene.json", text);
    loader.finish();
  }
  for (int i = 0; i < 3; ++i) scene.frame(1.0f / 60);
  return 0;
}
