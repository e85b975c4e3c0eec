#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}

/// A menu button: play loads the sandbox; the mode button toggles the stored "mode" and shows
/// it with its picture.
class MenuButton : public sb::Component {
 public:
  static constexpr const char* kTypeName = "MenuButton";
  static void reflect(sb::Fields<MenuButton>& f);

  /// Element 0 shows mode 0, element 1 mode 1 (only the mode button needs them).
  std::vector<sb::Sprite> sprites;

  void awake() override;
  void OnClickPlay();
  void OnClickMode();

 private:
  void show(int mode);
};
