#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "promotion/PanelPicture.h"
#include "promotion/PromoFeed.h"

namespace sb {
class Object;
class UiImage;
template <class T> class Fields;
}  // namespace sb

/// The cross-promotion panel with five slots: at start it downloads the feed from the maker's
/// server, draws one of the maker's games by the feed's percentage weights (a slot that is this
/// game itself gives way to a fixed other one), downloads its picture and shows it; a tap then opens that game's store page.
/// Until the picture is shown the panel stays hidden and a tap opens nothing; a feed or a
/// picture that is damaged, hostile or missing leaves it hidden for good.
class LoadCustomAd : public sb::Component {
 public:
  static constexpr const char* kTypeName = "LoadCustomAd";
  static void reflect(sb::Fields<LoadCustomAd>& f);

  /// Receives the downloaded picture (set with the scene).
  sb::Ref<sb::UiImage> imageToDisplay;
  std::string urlPic1, imgPic1, urlPic2, imgPic2, urlPic3, imgPic3, urlPic4, imgPic4, urlPic5, imgPic5;
  std::int32_t img1Num = 0, img2Num = 0, img3Num = 0, img4Num = 0, img5Num = 0;
  bool loadedImg = false;
  /// The label object whose text component is enabled with the picture (set with the scene).
  sb::Ref<sb::Object> text;
  /// The frame object activated with the picture (set with the scene).
  sb::Ref<sb::Object> okvir;
  /// The store page a tap opens once the picture is shown.
  std::string pressUrl;
  std::string textFromWWW;
  /// The feed's address: the maker's server, with the path for this platform.
  std::string url2;
  bool loadedText = false;

  LoadCustomAd();
  /// Picks the feed address for the platform and starts the download.
  void start() override;
  /// Bound to the panel's button: opens the shown game's store page, or does nothing before.
  void onPictureUrlClick();

 private:
  sb::Sequence feedSequence();
  sb::Sequence pictureSequence(std::string pictureUrl, std::string storeLink);
  /// Keeps the fields the feed gave before reading stopped; the others stay as they were.
  void applyFeed(const promotion::FeedParse& parsed);

  promotion::PanelPicture picture_;
};
