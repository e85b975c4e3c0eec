#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

namespace game {

/// The demo scene's spawner: its button handler drops another copy of a template (a crate)
/// from above, a little to one side or the other at random.
class DemoSpawner : public sb::Component {
 public:
  static constexpr const char* kTypeName = "DemoSpawner";
  /// The template to copy.
  sb::Ref<sb::Object> prefab;
  /// Where copies appear (world units), and how far to either side they may land.
  sb::Vec2 spawnPoint{0, 4};
  float spread = 1.5f;

  static void reflect(sb::Fields<DemoSpawner>& f);
  /// Button handler: spawns one copy.
  void onClickSpawn();
  /// How many copies this spawner has made.
  int spawned() const { return spawned_; }

 private:
  int spawned_ = 0;
};

}  // namespace game
