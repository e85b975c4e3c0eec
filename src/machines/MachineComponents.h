#pragma once

namespace machines {

/// Makes the hazard and machine components known to content loading.
void registerMachineComponents();

}  // namespace machines
