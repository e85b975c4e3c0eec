#pragma once

class stick;
namespace sb {
class Scene;
}

namespace ragdoll {

/// The player's item menu on a ragdoll. Both refuse (false) a ragdoll that is due for removal.
/// Heal brings health to full and shows the bar again on a standing ragdoll.
bool heal(stick& s);
/// Stands a ragdoll up again at full health: the template's standing figure rebuilt where it
/// is (its soles on what lies under it), held a moment, then kept by the motors and the stiff
/// legs; a living one bent out of shape is straightened too. A ragdoll whose joints were cut or
/// broke has nothing to stand on and is refused.
bool revive(stick& s);

/// Gives the sandbox's item menu in `scene` these actions (the menu cannot see the ragdoll
/// folder); the game's scene set-up calls it for every scene it makes.
void provideMenuActions(sb::Scene& scene);

}  // namespace ragdoll
