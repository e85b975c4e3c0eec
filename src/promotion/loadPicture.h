#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "promotion/PanelPicture.h"

namespace sb {
class Object;
class UiImage;
template <class T> class Fields;
}  // namespace sb

/// The cross-promotion panel with two slots: at start it downloads the feed from the paste
/// service and shows the first slot's game, or the second's when the first is this game itself;
/// a tap opens that game's store page once the picture is shown. A damaged or hostile feed or
/// picture leaves it hidden, and a tap before the picture opens nothing.
class loadPicture : public sb::Component {
 public:
  static constexpr const char* kTypeName = "loadPicture";
  static void reflect(sb::Fields<loadPicture>& f);

  /// Receives the downloaded picture (set with the scene).
  sb::Ref<sb::UiImage> imageToDisplay;
  std::string urlPic1, imgPic1, urlPic2, imgPic2;
  bool loadedImg = false;
  /// The label object whose text component is enabled with the picture (set with the scene).
  sb::Ref<sb::Object> text;
  /// The frame object activated with the picture (set with the scene).
  sb::Ref<sb::Object> okvir;
  std::string textFromWWW;
  /// The feed's address: the paste service, with the path for this platform.
  std::string url2;
  bool loadedText = false;

  loadPicture();
  /// Picks the feed address for the platform and starts the download.
  void start() override;
  /// Bound to the panel's button: opens the shown game's store page, or does nothing before.
  void onPictureUrlClick();

 private:
  sb::Sequence feedSequence();
  sb::Sequence pictureSequence(std::string pictureUrl);

  promotion::PanelPicture picture_;
};
