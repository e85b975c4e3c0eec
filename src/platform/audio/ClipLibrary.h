#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/PcmClip.h"

namespace sb {

/// Every synthesised clip by name. A recipe file `<folder>/<name>.json` becomes the clip
/// `<name>`. A bad recipe is logged with its file and field and left out: playing its name
/// is silent, nothing crashes.
class ClipLibrary {
 public:
  /// One recipe synthesised, or why it could not be (the message names its file and field).
  struct Rendered {
    std::string name;
    std::optional<PcmClip> clip;
    std::string error;
    double cpuSeconds = 0;
  };
  /// A folder's recipes synthesised (in name order) without touching any library or the log,
  /// so it may run on a worker thread; `folderError` says when the folder could not be read.
  static std::vector<Rendered> renderFolder(const std::string& folder, std::string& folderError);
  /// Takes in what renderFolder() made, logging each bad recipe and the start-up line as
  /// loadFolder() does; returns how many loaded and, when asked, appends their names.
  int adopt(std::vector<Rendered> rendered, const std::string& folderError, std::vector<std::string>* loaded = nullptr);

  /// Synthesises every *.json recipe in a folder (in name order); returns how many loaded and,
  /// when asked, appends their names to `loaded`.
  int loadFolder(const std::string& folder, std::vector<std::string>* loaded = nullptr);
  /// Reads and synthesises one recipe file; false (and a message) when it is bad.
  bool loadFile(const std::string& path);
  /// Synthesises a recipe given as JSON text; `source` names it in messages.
  bool loadRecipe(const std::string& name, std::string_view jsonText, const std::string& source);
  /// Adds a rendered clip under a name, replacing one of the same name.
  void add(const std::string& name, PcmClip clip);

  /// The clip of that name, or nullptr.
  const PcmClip* find(std::string_view name) const;
  /// Every clip name, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, PcmClip, std::less<>> clips_;
  double synthSeconds_ = 0;  // CPU time spent synthesising, for the start-up log line
};

}  // namespace sb
