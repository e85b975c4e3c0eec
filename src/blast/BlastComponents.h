#pragma once

namespace explosives {

/// Registers the blast's own component class (the barrel that a blast primes) for content
/// files. Harmless to call twice.
void registerBlastComponents();

}  // namespace explosives
