#include "platform/core/Component.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

namespace sb {

Component::Component() = default;

Component::~Component() {
  // The scene's registry outlives every component of the scene; an unattached one has none.
  if (handle_.registry) handle_.registry->remove(handle_);
}

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  setLive(enabled_ && object_->activeInHierarchy());
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::setLive(bool live) {
  if (destroyed_ || live == live_) return;
  live_ = live;
  if (live) {
    // A component that spawns or switches on something as it wakes nests the next wake inside
    // its own; the scene bounds how deep that goes (Scene::spawn).
    struct Waking {
      int& depth;
      explicit Waking(int& d) : depth(d) { ++depth; }
      ~Waking() { --depth; }
    } waking(object_->scene().makingDepth_);
    if (!awoken_) {
      awoken_ = true;
      awake();
      // awake may have switched the object off again.
      if (!live_) return;
    }
    onEnable();
    object_->scene().componentBecameLive(*this);
  } else {
    // A deactivated object's sequences end, as the game expects of its timers.
    if (!object_->activeInHierarchy()) stopSequences();
    onDisable();
  }
}

void Component::startSequence(Sequence sequence) {
  if (destroyed_ || !live_ || sequence.done()) return;
  sequences_.push_back(std::move(sequence));
  if (!inSequencedList_) {
    inSequencedList_ = true;
    object_->scene().sequenced_.push_back(this);
  }
  sequences_.back().begin(object_->scene().time().frameCount());
}

void Component::stopSequences() {
  for (Sequence& s : sequences_) s.cancel();
}

}  // namespace sb
