#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}

/// The menu's continue button: shown only while the autosave slot holds a scene that can be
/// loaded; a tap opens the sandbox and continues that scene.
class ContinueButton : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ContinueButton";
  static void reflect(sb::Fields<ContinueButton>& f);

  void awake() override;
  void OnClickContinue();
};
