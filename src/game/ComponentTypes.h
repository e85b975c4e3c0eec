#pragma once

namespace game {

/// Makes every component class of the engine and the game known to content loading, once.
void registerAllComponents();

}  // namespace game
