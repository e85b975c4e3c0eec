#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Label;
class Object;
class UiImage;
struct Image;
template <class T> class Fields;
}  // namespace sb
namespace save {
struct SlotInfo;
}

/// One row of the slots panel: its slot's picture and time, a save and a load button. The
/// buttons go through the panel on the main camera.
class SlotRow : public sb::Component {
 public:
  static constexpr const char* kTypeName = "SlotRow";
  static void reflect(sb::Fields<SlotRow>& f);

  /// The slot's file name ("slot1"), and what the row calls it on screen.
  std::string slot;
  std::string title;
  sb::Ref<sb::UiImage> picture;
  sb::Ref<sb::Label> caption;
  /// The load button, hidden while the slot is empty; the mark of the chosen slot.
  sb::Ref<sb::Object> loadButton;
  sb::Ref<sb::Object> chosenMark;

  void onClickSave();
  void onClickLoad();
  void onDestroy() override;

  /// Shows the slot as the listing found it: nothing yet (nullptr), its time and picture (a
  /// save with no time of its own is still a save), or in a word what is wrong with it.
  void show(const save::SlotInfo* info, bool chosen);

 private:
  std::string spriteName_;
};
