#pragma once
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Image.h"
#include "save/SlotStore.h"

namespace sb {
class Label;
class Object;
template <class T> class Fields;
}  // namespace sb
class SlotRow;

/// The save slots panel, on the sandbox scene's main camera: a few slots, each with its
/// picture and time and a save and a load button (SlotRow). Opened from its button or Ctrl+O,
/// closed with Escape or its close button; a backdrop under it keeps taps from the world.
/// Ctrl+S saves to the chosen slot (the last one saved or loaded, the first at start) without
/// opening it. Loading restores through the save and says briefly what was skipped; it is an
/// edit like any other, so an undo takes it back.
class SlotsPanel : public sb::Component {
 public:
  static constexpr const char* kTypeName = "SlotsPanel";
  static void reflect(sb::Fields<SlotsPanel>& f);

  /// The backdrop and panel (shown and hidden together) and the slot rows on it.
  sb::Ref<sb::Object> panel;
  std::vector<sb::Ref<SlotRow>> rows;
  /// The brief message line (its box, shown and hidden, and its text), and for how many real
  /// seconds it stays.
  sb::Ref<sb::Object> messageBox;
  sb::Ref<sb::Label> message;
  float messageSeconds = 3.5f;
  /// Where the slots live; empty means the data folder's own (SlotStore::defaultFolder).
  std::string folder;

  void start() override;
  void update() override;

  void onClickOpen() { open(); }
  void onClickClose() { close(); }
  void open();
  void close();
  bool isOpen() const;

  /// Saves the scene to a slot (its picture the scene as it was last drawn without this
  /// panel) and makes it the chosen one; false with the reason on screen.
  bool saveTo(const std::string& slot);
  /// Loads a slot into the scene and makes it the chosen one.
  bool loadFrom(const std::string& slot);
  bool saveChosen() { return saveTo(chosen_); }
  const std::string& chosen() const { return chosen_; }
  /// Shows a line for a few seconds.
  void say(const std::string& text);
  /// The slots are listed on a worker thread and shown by the frame after the listing is done;
  /// this waits for a listing under way and shows it at once (tests).
  void waitForListing();

 private:
  std::string slotFolder() const;
  /// Starts listing the slots off the game thread (or asks for another once this one is done).
  void refresh();
  void showListing(const std::vector<save::SlotInfo>& slots);

  std::string chosen_;
  float messageLeft_ = 0;
  std::future<std::vector<save::SlotInfo>> listing_;
  bool listAgain_ = false;
  std::map<std::string, std::string> logged_;  // each slot's problem, once it is in the log
};
