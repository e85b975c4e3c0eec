#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// A scene file dropped on the window outside the sandbox (on the menu's main camera): the
/// sandbox starts and opens it, as `stickbox --open FILE` does. The sandbox itself opens drops
/// with its SceneShare. Only the first of several files dropped at once is taken.
class SceneFileDrop : public sb::Component {
 public:
  static constexpr const char* kTypeName = "SceneFileDrop";
  static void reflect(sb::Fields<SceneFileDrop>& f);

  void update() override;
};
