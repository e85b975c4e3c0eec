#include "platform/core/Handle.h"

#include <cassert>
#include <vector>

namespace sb {
namespace {

struct Slot {
  void* thing = nullptr;
  std::uint32_t generation = 1;
  HandleKind kind = HandleKind::Object;
};

struct Table {
  std::vector<Slot> slots{1};  // slot 0 stays empty: it is "none"
  std::vector<std::uint32_t> free;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Handle Registry::add(void* thing, HandleKind kind) {
  assert(thing);
  Table& t = table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index];
  s.thing = thing;
  s.kind = kind;
  return Handle{index, s.generation};
}

void Registry::remove(Handle h) {
  Table& t = table();
  if (!h || h.slot >= t.slots.size()) return;
  Slot& s = t.slots[h.slot];
  if (s.generation != h.generation) return;
  s.thing = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // wrapped: keep 0 meaning "never valid"
  t.free.push_back(h.slot);
}

void* Registry::resolve(Handle h, HandleKind kind) {
  const Table& t = table();
  if (!h || h.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.slot];
  if (s.generation != h.generation || s.kind != kind) return nullptr;
  return s.thing;
}

}  // namespace sb
