#pragma once
#include <iosfwd>
#include <string>

namespace app {

/// `stickbox --check-content`: builds every scene of a content folder with all templates in
/// throwaway scenes, spawns and runs a copy of every template for a few frames, draws every
/// sprite once and reads the draw layers and sound recipes. It fails exactly on content errors
/// (sb::logContentError), the kind a headless run of the same content counts. Each distinct
/// log line is printed once; the result is a one-line summary on `out`. The component types
/// must be registered (app::registerAllComponents) before it runs.
class ContentCheck {
 public:
  /// Returns the exit code: 0 when the content is clean, 1 when anything was wrong.
  static int run(const std::string& contentDir, std::ostream& out);
};

}  // namespace app
