#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sb {
class Scene;
}

namespace save {

/// What loading a save did.
struct RestoreReport {
  /// False when the save was refused whole (not a scene save, another version, not the
  /// sandbox's layout): the scene was left as it was.
  bool loaded = false;
  /// Items and ragdolls rebuilt, and ropes tied again.
  int items = 0;
  int ropes = 0;
  /// Items whose template is missing, kept unplaced for later saves (each has its line in
  /// `problems`).
  int kept = 0;
  /// One line per thing that was wrong, naming it and what was skipped because of it
  /// ("items[2]: no template 'Tank' exists any more; the item is skipped").
  std::vector<std::string> problems;
  /// True when everything in the save was loaded.
  bool complete() const { return loaded && problems.empty(); }
  /// The problems on one line each, for a log or a message on screen.
  std::string summary() const;
};

/// Clears what the player made in the sandbox scene (items, ragdolls, ropes, transient copies)
/// and rebuilds it from a save document made by captureScene: each item from its template,
/// then the ropes, the camera and the background. A damaged item is skipped and reported, the
/// rest loads. Called between frames or from a frame's update, on the game thread.
RestoreReport restoreScene(sb::Scene& scene, const nlohmann::json& save);

/// Reads save text with the game's bounded JSON reader (`source` names it in messages) and
/// restores it; text that is not JSON (a truncated file) loads nothing.
RestoreReport restoreSceneText(sb::Scene& scene, std::string_view text, std::string_view source);

/// Checks the header of a save document (format, version, layout); "" when it is one this
/// game reads, else what is wrong with it.
std::string checkHeader(const nlohmann::json& save);

}  // namespace save
