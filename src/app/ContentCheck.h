#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace sb {
class ContentCatalog;
struct ContentPack;
struct PackLimits;
}  // namespace sb

namespace app {

/// `stickbox --check-content`: builds every scene of a content folder with all templates in
/// throwaway scenes, spawns and runs a copy of every template for a few frames, draws every
/// sprite once and reads the draw layers and sound recipes. It fails exactly on content errors
/// (sb::logContentError), the kind a headless run of the same content counts. Each distinct
/// log line is printed once; the result is a one-line summary on `out`. The component types
/// must be registered (game::registerAllComponents) before it runs. Item packs are
/// checked the same way, at every start too.
class ContentCheck {
 public:
  /// Returns the exit code: 0 when the content and every pack are clean, 1 when anything was wrong.
  static int run(const std::string& contentDir, std::ostream& out, const std::vector<std::string>& packFolders = {});

  /// Checks every pack below each of `packFolders` (a sub-folder a pack; a missing folder holds
  /// none) and adds the clean ones to `catalog`. A pack with any problem is skipped whole: each
  /// problem is logged as an error naming the file, the object and the field, then the skip.
  /// Returns how many packs were skipped.
  static int addPacks(sb::ContentCatalog& catalog, const std::vector<std::string>& packFolders);

  /// What is wrong with `pack` in play: its templates built in a throwaway scene beside the game
  /// templates they name (from `game`, without packs), then its sprites drawn once (apart from
  /// the game, within the sprite library's bounds for outside pictures, and a few seconds for all
  /// of them) and its items spawned and run a few frames. Each problem is logged as it is found.
  static std::vector<std::string> buildPack(const sb::ContentCatalog& game, const sb::ContentPack& pack);

  /// The bounds a pack is read under, with the game's component types no pack may use.
  static sb::PackLimits packLimits();
};

}  // namespace app
