#pragma once
#include <string>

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
};

}  // namespace app
