#pragma once

namespace app {

/// Makes every component class of the engine and the game known to content loading, once.
void registerAllComponents();

}  // namespace app
