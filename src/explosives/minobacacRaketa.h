#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// A mortar shell: blasts on its first contact with anything, then lingers unseen while its
/// blast sound plays.
class minobacacRaketa : public sb::Component {
 public:
  static constexpr const char* kTypeName = "minobacacRaketa";
  static void reflect(sb::Fields<minobacacRaketa>& f);

  /// The explosion effect template.
  sb::Ref<sb::Object> explosion;

  void onCollisionEnter(const sb::Collision& c) override;
  bool exploded() const { return exploded_; }

 private:
  bool exploded_ = false;
};
