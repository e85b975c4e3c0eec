#pragma once
// Small component classes the content tests load from JSON.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace sbtest {

/// A part with a few plain fields and references of each kind.
class Part : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Part";
  float mass = 1;
  sb::Vec2 size{1, 1};
  sb::Sprite sprite;
  std::vector<sb::Sprite> frames;
  sb::AudioClip sound;
  sb::Ref<sb::Object> target;
  sb::Ref<Part> buddy;
  std::vector<sb::Ref<sb::Object>> list;
  /// The target's name as awake saw it: fields must be set before anything wakes.
  std::string targetAtAwake = "unset";

  static void reflect(sb::Fields<Part>& f) {
    f.add("mass", &Part::mass).add("size", &Part::size).add("sprite", &Part::sprite);
    f.add("frames", &Part::frames).add("sound", &Part::sound);
    f.add("target", &Part::target).add("buddy", &Part::buddy).add("list", &Part::list);
  }
  void awake() override { targetAtAwake = target ? target->name() : "none"; }
};

/// Makes the test classes known to the loader once.
inline void registerTestComponents() {
  sb::TypeRegistry::add<Part>();
}

}  // namespace sbtest
