#include "platform/render/SpriteRenderer.h"

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/DrawSerial.h"

namespace sb {

SpriteRenderer::SpriteRenderer() : drawSerial_(detail::nextDrawSerial()) {}

void SpriteRenderer::reflect(Fields<SpriteRenderer>& f) {
  f.add("sprite", &SpriteRenderer::sprite)
      .add("color", &SpriteRenderer::color)
      .add("size", &SpriteRenderer::size)
      .add("layer", &SpriteRenderer::layer)
      .add("order", &SpriteRenderer::order)
      .add("flipX", &SpriteRenderer::flipX);
}

// Only a scene that draws has a renderer; it collects the ones enabled before it was made. A
// system is never made from here: this can run while the scene walks its systems.
void SpriteRenderer::onEnable() {
  if (Renderer* r = scene().findSystem<Renderer>()) r->add(this);
}

void SpriteRenderer::onDisable() {
  if (Renderer* r = scene().findSystem<Renderer>()) r->remove(this);
}

}  // namespace sb
