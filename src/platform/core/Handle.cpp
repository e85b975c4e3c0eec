/*
 * Hands out slots of a scene's handle table and takes them back, reusing freed slots before
 * growing it.
 */
#include "platform/core/Handle.h"

#include <cassert>

namespace sb {

Handle Registry::add(void* thing, HandleKind kind) {
  assert(thing);
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.thing = thing;
  s.kind = kind;
  return Handle{index, s.generation, this};
}

void Registry::remove(Handle h) {
  if (h.registry != this || !h || h.slot >= slots_.size()) return;
  Slot& s = slots_[h.slot];
  // A second remove with the same handle stops here; otherwise the slot would enter free_ twice
  // and two things would share it.
  if (s.generation != h.generation) return;
  s.thing = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // wrapped: keep 0 meaning "never valid"
  free_.push_back(h.slot);
}

}  // namespace sb
