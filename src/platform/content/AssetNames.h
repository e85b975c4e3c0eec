#pragma once
#include <set>
#include <string>

namespace sb {

/// The sprite and clip names a content folder provides (sprites/*.svg and sounds/*.json, by
/// file stem), so the loader can report a misspelt asset name. A kind whose folder is missing
/// is not checked.
struct AssetNames {
  bool checkSprites = false;
  bool checkClips = false;
  std::set<std::string, std::less<>> sprites;
  std::set<std::string, std::less<>> clips;

  /// Lists the sprites and sound recipes of a content folder.
  static AssetNames scan(const std::string& contentDir);
};

}  // namespace sb
