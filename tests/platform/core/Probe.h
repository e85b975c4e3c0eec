#pragma once
// A small component that records what the engine did to it, shared by the core tests.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace sbtest {

/// Everything the probes saw, in order ("awake A", "update B", ...).
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Probe";
  static std::string& nextLabel() {
    static std::string l;
    return l;
  }
  std::string label = nextLabel();
  sb::Ref<sb::Object> target;   // destroyed from onDestroy when set
  sb::Ref<Probe> buddy;         // a component reference, for remapping
  std::vector<sb::Ref<sb::Object>> list;
  float speed = 1.5f;

  static void reflect(sb::Fields<Probe>& f) {
    f.add("label", &Probe::label).add("target", &Probe::target).add("buddy", &Probe::buddy);
    f.add("list", &Probe::list).add("speed", &Probe::speed);
  }
  void awake() override { journal().push_back("awake " + label); }
  void onEnable() override { journal().push_back("enable " + label); }
  void onDisable() override { journal().push_back("disable " + label); }
  void start() override { journal().push_back("start " + label); }
  void update() override { journal().push_back("update " + label); }
  void fixedUpdate() override { journal().push_back("fixed " + label); }
  void onDestroy() override {
    journal().push_back("destroy " + label);
    if (target) scene().destroy(target.get());
  }
};

/// Adds a probe whose label is already set when it wakes (adding to an active object wakes it).
inline Probe& addProbe(sb::Object& o, std::string label) {
  Probe::nextLabel() = std::move(label);
  return o.add<Probe>();
}

}  // namespace sbtest
