#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// The loudspeaker: while its music is on it flips between its rest and pulse pictures every
/// 0.2 s. Switched off, it keeps the picture it showed and its timer, so the next pulse after
/// switching on comes that much sooner.
class zvucnik : public sb::Component {
 public:
  static constexpr const char* kTypeName = "zvucnik";
  static void reflect(sb::Fields<zvucnik>& f);

  static constexpr float kPulse = 0.2f;

  /// Music playing; set by the loudspeaker's global button.
  bool musicOn = false;
  /// Seconds since the last pulse.
  float timer = 0;
  /// The pulse picture is showing.
  bool bassOn = false;

  void update() override;
  /// Flips between the two loudspeaker pictures.
  void changeSprite();
};
