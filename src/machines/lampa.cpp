#include "machines/lampa.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/SharedContent.h"

void lampa::reflect(sb::Fields<lampa>& f) { f.add("lampaOn", &lampa::lampaOn); }

// Called without a comparison, since shown_ starts out false and update() would see no change in a
// lamp that begins dark.
void lampa::start() { showLook(); }

void lampa::update() {
  if (lampaOn != shown_) showLook();
}

void lampa::showLook() {
  shown_ = lampaOn;
  if (sb::Object* light = object().child(0)) light->setActive(lampaOn);
  const sandbox::SharedContent shared(scene());
  auto* renderer = object().get<sb::SpriteRenderer>();
  const std::size_t index = lampaOn ? 0 : 1;
  if (renderer && index < shared.lampaLight().size()) renderer->sprite = shared.lampaLight()[index];
}
