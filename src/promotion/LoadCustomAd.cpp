#include "promotion/LoadCustomAd.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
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

namespace {

// Some hosts answer a bare client with a challenge page instead of the file; the feed server is
// asked the way a desktop browser would ask.
constexpr const char* kUserAgent =
    "Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) Chrome / 55.0.2883.87 "
    "Safari / 537.36";

}  // namespace

// picture_ is left out, so the running download and its sprite are not among the reflected fields.
void LoadCustomAd::reflect(sb::Fields<LoadCustomAd>& f) {
  f.add("imageToDisplay", &LoadCustomAd::imageToDisplay);
  f.add("urlPic1", &LoadCustomAd::urlPic1).add("imgPic1", &LoadCustomAd::imgPic1);
  f.add("urlPic2", &LoadCustomAd::urlPic2).add("imgPic2", &LoadCustomAd::imgPic2);
  f.add("urlPic3", &LoadCustomAd::urlPic3).add("imgPic3", &LoadCustomAd::imgPic3);
  f.add("urlPic4", &LoadCustomAd::urlPic4).add("imgPic4", &LoadCustomAd::imgPic4);
  f.add("urlPic5", &LoadCustomAd::urlPic5).add("imgPic5", &LoadCustomAd::imgPic5);
  f.add("img1Num", &LoadCustomAd::img1Num).add("img2Num", &LoadCustomAd::img2Num);
  f.add("img3Num", &LoadCustomAd::img3Num).add("img4Num", &LoadCustomAd::img4Num);
  f.add("img5Num", &LoadCustomAd::img5Num).add("loadedImg", &LoadCustomAd::loadedImg);
  f.add("text", &LoadCustomAd::text).add("okvir", &LoadCustomAd::okvir).add("pressUrl", &LoadCustomAd::pressUrl);
  f.add("textFromWWW", &LoadCustomAd::textFromWWW).add("url2", &LoadCustomAd::url2);
  f.add("loadedText", &LoadCustomAd::loadedText);
  // loadPicture names its handler alike, so content binds "LoadCustomAd.onPictureUrlClick".
  f.handler("onPictureUrlClick", &LoadCustomAd::onPictureUrlClick);
}

// Begins with the Android address; start() replaces it only on an iPhone, so every other platform
// keeps what url2 holds.
LoadCustomAd::LoadCustomAd() : url2(promotion::PromoWeb::weightedFeedAddress(sb::PlatformKind::Android)) {}

void LoadCustomAd::start() {
  if (sb::currentPlatform() == sb::PlatformKind::IPhone) {
    url2 = promotion::PromoWeb::weightedFeedAddress(sb::PlatformKind::IPhone);
  }
  startSequence(feedSequence());
}

void LoadCustomAd::applyFeed(const promotion::FeedParse& parsed) {
  const std::array<std::string*, 10> texts = {&urlPic1, &imgPic1, &urlPic2, &imgPic2, &urlPic3,
                                              &imgPic3, &urlPic4, &imgPic4, &urlPic5, &imgPic5};
  const std::size_t textsRead = std::min(texts.size(), static_cast<std::size_t>(parsed.fieldsRead));
  for (std::size_t i = 0; i < textsRead; ++i) {
    const promotion::PromoSlot& slot = parsed.feed.slots[i / 2];
    *texts[i] = i % 2 == 0 ? slot.link : slot.picture;
  }
  const std::array<std::int32_t*, 5> weights = {&img1Num, &img2Num, &img3Num, &img4Num, &img5Num};
  for (std::size_t i = 0; i < parsed.feed.weights.size(); ++i) *weights[i] = parsed.feed.weights[i];
}

sb::Sequence LoadCustomAd::feedSequence() {
  if (url2.empty()) co_return;  // this build has no feed server
  promotion::PromoDownload feed;
  feed.fetch(scene(), url2, {{"User-Agent", kUserAgent}});
  // Polled rather than handed to waitUntil: g++ 12 destroys a temporary lambda in a co_await
  // expression twice, which would drop the request's count below its owners.
  while (!feed.done()) co_await sb::nextFrame();
  std::optional<std::string> text = feed.takeFeedText();
  if (!text) co_return;  // the download has said why
  textFromWWW = std::move(*text);
  loadedText = true;
  const promotion::FeedParse parsed = promotion::parseWeightedFeed(textFromWWW);
  applyFeed(parsed);
  if (!parsed.complete()) {
    sb::logWarning("promotion feed " + sb::addressForLog(url2) + ": nothing shown, " + parsed.problem);
    co_return;
  }
  const int z = sb::Random::range(0, 100);
  const promotion::PromoPick pick =
      promotion::pickWeighted(parsed.feed, z, promotion::ownStorePage(scene()), sb::currentPlatform());
  if (!pick.problem.empty()) {
    sb::logWarning("promotion feed " + sb::addressForLog(url2) + ": nothing shown, " + pick.problem);
  }
  if (!pick.slot) co_return;
  const promotion::PromoSlot& chosen = parsed.feed.slots[static_cast<std::size_t>(*pick.slot)];
  startSequence(pictureSequence(chosen.picture, chosen.link));
}

sb::Sequence LoadCustomAd::pictureSequence(std::string pictureUrl, std::string storeLink) {
  picture_.fetch(scene(), pictureUrl);
  while (!picture_.done()) co_await sb::nextFrame();
  const sb::Sprite sprite = picture_.take(*this);
  if (!sprite) co_return;
  pressUrl = std::move(storeLink);
  promotion::showPanel(*this, imageToDisplay.get(), sprite, text.get(), okvir.get());
  loadedImg = true;
}

void LoadCustomAd::onPictureUrlClick() {
  if (!loadedImg) return;
  sb::openLink(pressUrl);  // refuses anything but web and store links, and says so
}
