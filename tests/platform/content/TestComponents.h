#pragma once
// Small component classes the content tests load from JSON.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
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

/// At awake, switches the objects of `on` on and those of `off` off (a scene controller
/// choosing among backgrounds), and notes which of them were already on by their own flags.
class Switcher : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Switcher";
  std::vector<sb::Ref<sb::Object>> on, off;
  std::vector<bool> flagsAtAwake;

  static void reflect(sb::Fields<Switcher>& f) { f.add("on", &Switcher::on).add("off", &Switcher::off); }
  void awake() override {
    for (auto* list : {&on, &off})
      for (const auto& o : *list) flagsAtAwake.push_back(o && o->activeSelf());
    for (const auto& o : on)
      if (o) o->setActive(true);
    for (const auto& o : off)
      if (o) o->setActive(false);
  }
};

/// Makes the test classes known to the loader once.
inline void registerTestComponents() {
  sb::TypeRegistry::add<Part>();
  sb::TypeRegistry::add<Switcher>();
}

}  // namespace sbtest
