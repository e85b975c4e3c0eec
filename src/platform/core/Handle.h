#pragma once
#include <cstdint>
#include <vector>

namespace sb {

class Registry;

enum class HandleKind : std::uint8_t { Object, Component };

/// A generational id of an engine thing (object or component): the registry of the scene it
/// lives in, a slot there and the generation the slot had when the thing was registered.
/// A default handle (no registry, slot 0) is "none".
struct Handle {
  // Slot and generation first: comparing handles of one scene (ignore lists, equality of
  // Refs) is decided by them, usually at the first word.
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  Registry* registry = nullptr;

  explicit operator bool() const { return slot != 0; }
  bool operator==(const Handle&) const = default;
  /// The thing behind the handle, or nullptr when it is gone, none or of another kind.
  inline void* resolve(HandleKind kind) const;
};

/// The table a scene's Refs resolve through. A slot's generation moves on when its thing goes,
/// so every Ref to it reads as none from then on, however many copies of the Ref exist.
/// Each scene owns one and outlives every object and component registered in it.
class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// Registers a live thing and returns its handle.
  Handle add(void* thing, HandleKind kind);
  /// Forgets a thing; every handle to it resolves to nullptr afterwards. Stale handles are ignored.
  void remove(Handle h);
  /// The thing behind a handle, or nullptr when it is gone or of another kind.
  void* resolve(Handle h, HandleKind kind) const { return h.registry == this ? at(h, kind) : nullptr; }
  /// Things registered now.
  std::size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

 private:
  friend struct Handle;
  // The lookup once the handle is known to be one of ours: every Ref::get() comes here.
  void* at(Handle h, HandleKind kind) const {
    if (h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    return s.generation == h.generation && s.kind == kind ? s.thing : nullptr;
  }
  struct Slot {
    void* thing = nullptr;
    std::uint32_t generation = 1;
    HandleKind kind = HandleKind::Object;
  };
  std::vector<Slot> slots_{1};  // slot 0 stays empty: it is "none"
  std::vector<std::uint32_t> free_;
};

void* Handle::resolve(HandleKind kind) const { return registry ? registry->at(*this, kind) : nullptr; }

}  // namespace sb
