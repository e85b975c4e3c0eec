#pragma once
#include "platform/core/Component.h"

namespace sb {
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// The live wire: a standing ragdoll that touches it screams and loses 2 health per new touch;
/// every touching part, standing or not, is thrown off along the line from the wire with 7000.
class Zica : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Zica";
  static void reflect(sb::Fields<Zica>& f);

  void onCollisionEnter(const sb::Collision& c) override;
};
