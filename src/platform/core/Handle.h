#pragma once
#include <cstdint>

namespace sb {

/// A generational id of an engine thing (object or component): a slot in the registry and the
/// generation the slot had when the thing was registered. Slot 0 is "none".
struct Handle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return slot != 0; }
  bool operator==(const Handle&) const = default;
};

enum class HandleKind : std::uint8_t { Object, Component };

/// The one table every Ref resolves through. A slot's generation moves on when its thing goes,
/// so every Ref to it reads as none from then on, however many copies of the Ref exist.
class Registry {
 public:
  /// Registers a live thing and returns its handle.
  static Handle add(void* thing, HandleKind kind);
  /// Forgets a thing; every handle to it resolves to nullptr afterwards.
  static void remove(Handle h);
  /// The thing behind a handle, or nullptr when it is gone or of another kind.
  static void* resolve(Handle h, HandleKind kind);
};

}  // namespace sb
