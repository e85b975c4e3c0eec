#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// The lamp: it holds whether it is lit. Its look follows the flag: lit, its light (child 0)
/// shows and it wears the lit picture of display.lampaLight (element 0); dark, the light hides
/// and it wears element 1. Whoever switches it (its global button, a test) only sets the flag.
class lampa : public sb::Component {
 public:
  static constexpr const char* kTypeName = "lampa";
  static void reflect(sb::Fields<lampa>& f);

  /// Lit.
  bool lampaOn = false;

  void start() override;
  void update() override;

 private:
  void showLook();
  bool shown_ = false;
};
