#include "promotion/PromotionComponents.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/ButtonHandlers.h"
#include "promotion/LoadCustomAd.h"
#include "promotion/loadPicture.h"

namespace promotion {

void registerPromotionComponents() {
  sb::TypeRegistry::add<LoadCustomAd>();
  sb::TypeRegistry::add<loadPicture>();
  // Both classes name their handler alike, so content binds "LoadCustomAd.onPictureUrlClick".
  sb::ButtonHandlers::add<LoadCustomAd>("onPictureUrlClick", &LoadCustomAd::onPictureUrlClick);
  sb::ButtonHandlers::add<loadPicture>("onPictureUrlClick", &loadPicture::onPictureUrlClick);
}

}  // namespace promotion
