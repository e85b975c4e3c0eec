#pragma once

#include <memory>

namespace sb {
class Scene;
}
namespace promotion {
class PromoClient;
}
namespace save {
class SaveWriter;
}

namespace game {

/// What the game hands each scene it makes and keeps from one scene to the next: the web
/// client the promotion panels download through (one download thread for the whole program,
/// started when the first panel asks) and the writer the autosave goes through, so a save
/// handed over as one scene is left is on disk when the next asks for it.
struct GameServices {
  GameServices();
  ~GameServices();
  std::shared_ptr<promotion::PromoClient> promoWeb;
  std::shared_ptr<save::SaveWriter> saves;
};

/// Hands a new scene what the game's folders give one another through it: the undo history's
/// hooks on the sandbox's edits and commands, the ragdoll actions of the item menu and the
/// promotion panels' web client and the save writer (`services`'s). The program calls it for every scene after its
/// systems, with the services it keeps; a test whose scene should behave as the game's calls it
/// too (without services the scene gets a client and a writer of its own), and one that wants hooks of
/// its own provides those instead.
void provideGameServices(sb::Scene& scene, const GameServices& services);
void provideGameServices(sb::Scene& scene);

}  // namespace game
