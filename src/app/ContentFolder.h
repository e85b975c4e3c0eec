#pragma once
#include <string>
#include <vector>

namespace app {

/// Where the game reads its content: the folder given with --content; else the installed one
/// beside the program (bin/../share/stickbox/content, which the build tree mirrors with a link);
/// else the source checkout's folder the build was made from, for a binary copied out of the
/// build tree. Never the working folder, so the game starts the same from anywhere.
class ContentFolder {
 public:
  /// The installed folder relative to the program's own folder.
  static constexpr const char* kBesideProgram = "../share/stickbox/content";

  struct Choice {
    std::string folder;  // empty when none was found
    std::string error;   // what was wrong, naming every place looked at
  };

  /// `given` is --content (empty: not given), `programFolder` the program's own folder (empty:
  /// unknown), `sourceFolder` the checkout's content folder compiled in (empty: none).
  static Choice find(const std::string& given, const std::string& programFolder, const std::string& sourceFolder);

  /// The big pictures rasterised when the game was built, relative to the program's own folder
  /// (the build tree has them there too).
  static constexpr const char* kPicturesBesideProgram = "../share/stickbox/pictures";

  /// The installed item packs relative to the program's own folder.
  static constexpr const char* kPacksBesideProgram = "../share/stickbox/packs";

  struct PackChoice {
    std::vector<std::string> folders;  // each holds packs, one sub-folder each; may not exist
    std::string error;                 // a --packs that is no folder
  };
  /// Where item packs are read from: the folder given with --packs alone; else the installed
  /// packs beside the program, then `packs/` in the data folder (the player's own).
  static PackChoice findPacks(const std::string& given, const std::string& programFolder, const std::string& dataFolder);
};

}  // namespace app
