/*
 * Puts admob and AppLovin into the type registry, one add per class.
 */
#include "ads/AdComponents.h"

#include "ads/AppLovin.h"
#include "ads/admob.h"
#include "platform/core/TypeInfo.h"

namespace ads {

void registerAdComponents() {
  sb::TypeRegistry::add<admob>();
  sb::TypeRegistry::add<AppLovin>();
}

}  // namespace ads
