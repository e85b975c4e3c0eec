#pragma once

namespace machines {

/// Registers the movers and props (magnet, trumpet, rollers, trampoline, vehicles, plane, cash
/// machine, lava bucket, loudspeaker, lamp) for content files, and adds the machines' rows to
/// the press registration table (the fan's among them). Harmless to call twice.
void registerMoverComponents();

}  // namespace machines
