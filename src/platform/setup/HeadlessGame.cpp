#include "platform/setup/HeadlessGame.h"

#include <utility>

#include "platform/content/ContentCatalog.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/setup/SceneSetup.h"

namespace sb {

HeadlessGame::HeadlessGame(const std::string& content, int width, int height, std::function<void(Scene&)> extra,
                           bool windowed) {
  WindowOptions wo;
  wo.headless = !windowed;
  wo.width = width;
  wo.height = height;
  window = std::make_unique<Window>(wo);
  sprites = std::make_unique<SpriteLibrary>(*window, content + "/sprites");
  layers = std::make_unique<DrawLayers>(DrawLayers::load(content + "/layers.json"));
  audio = std::make_unique<AudioSystem>(AudioOutput::Silent);
  ContentCatalog catalog;
  catalog.open(content);
  scenes = std::make_unique<SceneManager>(std::move(catalog));
  scenes->setSceneSetup([this, extra = std::move(extra)](Scene& s) {
    addSceneSystems(s, {window.get(), sprites.get(), layers.get(), nullptr});
    s.system<Renderer>().setDrawMode(Renderer::DrawMode::OnRequest);
    if (extra) extra(s);
  });
}

void HeadlessGame::open(int index) {
  scenes->load(index);
  scenes->applyPending();
}

}  // namespace sb
