#pragma once
#include <iosfwd>
#include <string>

namespace app {

/// `stickbox --check-content`: builds every scene of a content folder with all templates in
/// throwaway scenes. Each distinct error is printed once (to the log); the result is a one-line
/// summary on `out`.
class ContentCheck {
 public:
  /// Returns the exit code: 0 when the content is clean, 1 when anything was wrong.
  static int run(const std::string& contentDir, std::ostream& out);
};

}  // namespace app
