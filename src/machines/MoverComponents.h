#pragma once

namespace sandbox {
class PressRows;
}

namespace machines {

/// Registers the movers and props (magnet, trumpet, rollers, trampoline, vehicles, plane, cash
/// machine, lava bucket, loudspeaker, lamp) for content files. Harmless to call twice.
void registerMoverComponents();
/// Adds the machines' rows to a press table (the fan's among them): which global button a
/// pressed machine is the target of, and what the press does beyond showing it.
void addPressRows(sandbox::PressRows& rows);

}  // namespace machines
