#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace sb {
class Scene;
template <class T> class Fields;
}  // namespace sb

namespace save {
class SaveWriter;
class SlotStore;
}  // namespace save

/// On the sandbox's main camera: saves the scene into the autosave slot every 30 s of real
/// time while it differs from the last autosave (the game also saves it when the sandbox is
/// left and when it quits, through save::autosaveNow), and, when the menu asked to continue,
/// loads the last autosave as the scene starts. Only the capture runs here; the text and the
/// write go to the save writer's thread.
class Autosave : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Autosave";
  static void reflect(sb::Fields<Autosave>& f);

  /// Real seconds between autosaves.
  static constexpr float kInterval = 30;

  void start() override;
  void update() override;
  /// Saves now unless the scene is as it was at the last autosave; true when a write was queued.
  bool saveNow();

 private:
  float sinceSave_ = 0;
  nlohmann::json last_;
  std::string reported_;  // the writer's last failure, once it is said
};

namespace save {

/// The slots the game uses: `<data folder>/saves`.
SlotStore gameSlots();
/// Asks the next sandbox scene to start from the autosave (the menu's continue button).
void requestContinue();
/// Whether a continue was asked for (and forgets it).
bool takeContinueRequest();
/// Whether the autosave slot holds a save that can be continued, once what `scene`'s writer
/// has queued is on disk.
bool canContinue(const sb::Scene& scene);
/// Autosaves `scene` now if it is the sandbox (its camera carries Autosave); true when a write
/// was queued. The game calls it when the sandbox is left and when it quits.
bool autosaveNow(sb::Scene& scene);
/// The writer `scene`'s saves go through (the game's scene set-up hands every scene the same
/// one, Scene::provide), or nullptr: a scene given none saves nothing.
SaveWriter* writerOf(const sb::Scene& scene);
/// Waits for what `writer` has queued to reach the disk and logs a failed save; the game calls
/// it last.
void finishSaves(SaveWriter& writer);

}  // namespace save
