/*
 * Adds the weighted and the fixed promotion panel to the type registry in a single call.
 */
#include "promotion/PromotionComponents.h"

#include "platform/core/TypeInfo.h"
#include "promotion/LoadCustomAd.h"
#include "promotion/loadPicture.h"

namespace promotion {

void registerPromotionComponents() {
  sb::TypeRegistry::add<LoadCustomAd>();
  sb::TypeRegistry::add<loadPicture>();
}

}  // namespace promotion
