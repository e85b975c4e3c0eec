#pragma once
// A component that records the pointer hooks it gets and, like a pressable item, counts the
// presses the world may act on while the pointer is over it. Shared with the UI tests.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"

namespace sbtest {

inline std::vector<std::string>& pointerJournal() {
  static std::vector<std::string> j;
  return j;
}

/// Returns and clears what the probes recorded.
inline std::vector<std::string> takePointerJournal() {
  auto j = std::move(pointerJournal());
  pointerJournal().clear();
  return j;
}

class PointerProbe : public sb::Component {
 public:
  static constexpr const char* kTypeName = "PointerProbe";
  bool over = false;
  int worldPresses = 0;

  void onPointerEnter() override { pointerJournal().push_back("enter " + object().name()); }
  void onPointerOver() override {
    over = true;
    pointerJournal().push_back("over " + object().name());
  }
  void onPointerExit() override {
    over = false;
    pointerJournal().push_back("exit " + object().name());
  }
  void update() override {
    if (over && scene().system<sb::InputSystem>().primaryDownForWorld()) ++worldPresses;
  }
};

}  // namespace sbtest
