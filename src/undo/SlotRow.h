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

  /// Shows the slot as it is on disk: nothing yet, its time and picture, or what is wrong.
  /// `savedAt` 0 means an empty slot.
  void show(long long savedAt, const sb::Image* thumbnail, const std::string& problem, bool chosen);

 private:
  std::string spriteName_;
};
