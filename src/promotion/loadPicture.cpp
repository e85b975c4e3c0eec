#include "promotion/loadPicture.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/LinkAddress.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformIdentity.h"
#include "platform/ui/UiImage.h"
#include "promotion/PromoChoice.h"
#include "promotion/PromoDownload.h"
#include "promotion/PromoFeed.h"
#include "promotion/PromoWeb.h"

void loadPicture::reflect(sb::Fields<loadPicture>& f) {
  f.add("imageToDisplay", &loadPicture::imageToDisplay);
  f.add("urlPic1", &loadPicture::urlPic1).add("imgPic1", &loadPicture::imgPic1);
  f.add("urlPic2", &loadPicture::urlPic2).add("imgPic2", &loadPicture::imgPic2);
  f.add("loadedImg", &loadPicture::loadedImg).add("text", &loadPicture::text).add("okvir", &loadPicture::okvir);
  f.add("textFromWWW", &loadPicture::textFromWWW).add("url2", &loadPicture::url2);
  f.add("loadedText", &loadPicture::loadedText);
  f.handler("onPictureUrlClick", &loadPicture::onPictureUrlClick);
}

// The Android address is the default for every platform but the iPhone, for which start() sets
// another.
loadPicture::loadPicture() : url2(promotion::PromoWeb::fixedFeedAddress(sb::PlatformKind::Android)) {}

void loadPicture::start() {
  if (sb::currentPlatform() == sb::PlatformKind::IPhone) {
    url2 = promotion::PromoWeb::fixedFeedAddress(sb::PlatformKind::IPhone);
  }
  startSequence(feedSequence());
}

sb::Sequence loadPicture::feedSequence() {
  if (url2.empty()) co_return;  // this build has no paste service
  promotion::PromoDownload feed;
  feed.fetch(scene(), url2);
  // Polled rather than handed to waitUntil: g++ 12 destroys a temporary lambda in a co_await
  // expression twice, which would drop the request's count below its owners.
  while (!feed.done()) co_await sb::nextFrame();
  std::optional<std::string> text = feed.takeFeedText();
  if (!text) co_return;  // the download has said why
  textFromWWW = std::move(*text);
  loadedText = true;
  const promotion::FeedParse parsed = promotion::parseFixedFeed(textFromWWW);
  // The fields read before a damaged one are kept; the others stay as they were.
  const auto& slots = parsed.feed.slots;
  std::string* const texts[] = {&urlPic1, &imgPic1, &urlPic2, &imgPic2};
  for (int i = 0; i < parsed.fieldsRead; ++i) {
    *texts[i] = i % 2 == 0 ? slots[static_cast<std::size_t>(i / 2)].link : slots[static_cast<std::size_t>(i / 2)].picture;
  }
  if (!parsed.complete()) {
    sb::logWarning("promotion feed " + sb::addressForLog(url2) + ": nothing shown, " + parsed.problem);
    co_return;
  }
  const promotion::PromoPick pick =
      promotion::pickFixed(parsed.feed, promotion::ownStorePage(scene()), sb::currentPlatform());
  if (!pick.slot) {
    sb::logWarning("promotion feed " + sb::addressForLog(url2) + ": nothing shown, " + pick.problem);
    co_return;
  }
  startSequence(pictureSequence(slots[static_cast<std::size_t>(*pick.slot)].picture));
}

sb::Sequence loadPicture::pictureSequence(std::string pictureUrl) {
  picture_.fetch(scene(), pictureUrl);
  while (!picture_.done()) co_await sb::nextFrame();
  const sb::Sprite sprite = picture_.take(*this);
  if (!sprite) co_return;
  promotion::showPanel(*this, imageToDisplay.get(), sprite, text.get(), okvir.get());
  loadedImg = true;
}

void loadPicture::onPictureUrlClick() {
  if (!loadedImg) return;
  // The link is decided afresh from the slots the feed gave, by the same rule that chose the
  // picture, so the page opened is always the game shown.
  promotion::PromoFeed feed;
  // The weights stay empty because pickFixed reads only the slots.
  feed.slots = {{urlPic1, imgPic1}, {urlPic2, imgPic2}};
  const promotion::PromoPick pick = promotion::pickFixed(feed, promotion::ownStorePage(scene()), sb::currentPlatform());
  // Without a slot nothing is opened, for instance when both stored links equal this game's own
  // page.
  if (pick.slot) sb::openLink(feed.slots[static_cast<std::size_t>(*pick.slot)].link);
}
