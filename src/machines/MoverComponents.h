#pragma once

namespace machines {

/// Registers the movers and props (magnet, trumpet, rollers, trampoline, vehicles, plane, cash
/// machine, lava bucket, loudspeaker, lamp) for content files, and joins the press table with
/// what a press of them does beyond showing a button. Harmless to call twice.
void registerMoverComponents();

}  // namespace machines
