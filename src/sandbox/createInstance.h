#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class Scene;
template <class T> class Fields;
}  // namespace sb

/// An inventory slot: a tap spawns one copy of its item near the top middle of the view (and a
/// drag from it into the world one where it is let go, see DragToPlace).
class createInstance : public sb::Component {
 public:
  static constexpr const char* kTypeName = "createInstance";
  static void reflect(sb::Fields<createInstance>& f);

  sb::Ref<sb::Object> realItem;
  sb::AudioClip swish;

  /// Bound to the slot's button.
  void OnClickCreate();
  /// Spawns one copy at a world point as a tap does (an edit of the player's, with the swish);
  /// false when there is nothing to spawn.
  bool createAt(sb::Vec2 at);

  /// Makes a copy of an item at a point as a slot does (at depth 100, listed for delete-all on
  /// the scene controller) and returns it held (Scene::Activation::Held): nothing in it has
  /// woken, and the caller lets it go with Scene::release once it is named as it should be.
  /// nullptr when there is no item.
  static sb::Object* placeItem(sb::Scene& scene, const sb::Object* item, sb::Vec2 at);
};
