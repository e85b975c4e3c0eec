#include "build/Switching.h"

#include <cstddef>

#include "build/Connector.h"
#include "machines/Auto.h"
#include "machines/Ventilator.h"
#include "machines/lampa.h"
#include "machines/magnet.h"
#include "machines/zvucnik.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "sandbox/Frozen.h"
#include "sandbox/display.h"

namespace build {
namespace {

// The machine parts under an item that have an on and off, in a fixed order.
template <class T>
std::vector<T*> partsOf(sb::Object& root) {
  std::vector<T*> out = root.getAll<T>();
  for (T* t : root.getInChildren<T>())
    if (&t->object() != &root) out.push_back(t);
  return out;
}

void switchSpeaker(sb::Scene& scene, zvucnik& speaker, bool on) {
  if (speaker.musicOn == on) return;
  speaker.musicOn = on;
  auto* player = speaker.object().get<sb::SoundPlayer>();
  if (!player) return;
  if (!on) {
    player->stop();
    return;
  }
  // The same pick of songs as the speaker's own button.
  const display* d = scene.onMainCamera<display>();
  const auto r = static_cast<std::size_t>(sb::Random::range(0, 3));
  if (d && r < d->musicZvucnik.size()) {
    player->setClip(d->musicZvucnik[r]);
    player->play();
  }
}

}  // namespace

bool switchable(const sb::Scene& scene, sb::Object& part) {
  sb::Object& root = sandbox::itemRoot(part);
  if (!partsOf<Auto>(root).empty() || !partsOf<Ventilator>(root).empty() || !partsOf<lampa>(root).empty() ||
      !partsOf<magnet>(root).empty() || !partsOf<zvucnik>(root).empty())
    return true;
  for (const Connector* c : connectorsOf(scene))
    if (c->kind == Kind::Motor && c->holds(root)) return true;
  return false;
}

void switchItem(sb::Scene& scene, sb::Object& part, bool on) {
  sb::Object& root = sandbox::itemRoot(part);
  for (Connector* c : connectorsOf(scene))
    if (c->holds(root)) c->setMotorOn(on);
  for (Auto* a : partsOf<Auto>(root)) {
    a->go = on;
    if (!on) a->timer = 0;
  }
  for (Ventilator* v : partsOf<Ventilator>(root)) v->go = on;
  for (lampa* l : partsOf<lampa>(root)) l->lampaOn = on;
  for (magnet* m : partsOf<magnet>(root)) m->magnetOn = on;
  for (zvucnik* z : partsOf<zvucnik>(root)) switchSpeaker(scene, *z, on);
}

}  // namespace build
