#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// The mortar: once its button sets `go`, it lobs one shell up to the right and one up to the
/// left within half a second, showing a new picture as each leaves, and rests after a second.
class minobacac : public sb::Component {
 public:
  static constexpr const char* kTypeName = "minobacac";
  static void reflect(sb::Fields<minobacac>& f);

  static constexpr float kFirstShell = 0.25f;
  static constexpr float kSecondShell = 0.5f;
  static constexpr float kRest = 1.0f;
  /// Where the shells leave, and their launch push (world axes: the tube's tilt is ignored).
  static constexpr sb::Vec2 kMuzzle{0.5f, 1.0f};
  static constexpr sb::Vec2 kLaunch{200.0f, 700.0f};

  /// Seconds since the salvo started.
  float timer = 0;
  /// True while a salvo runs.
  bool go = false;
  bool isp1 = false;
  bool isp2 = false;
  /// The shell template.
  sb::Ref<sb::Object> raketa;

  void update() override;
  void ispali1();
  void ispali2();

 private:
  void showPicture(std::size_t index);
  void launch(float side);
};
