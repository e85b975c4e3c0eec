#include "sandbox/ThingInfo.h"

#include "platform/core/Fields.h"

void ThingInfo::reflect(sb::Fields<ThingInfo>& f) {
  f.add("title", &ThingInfo::title).add("icon", &ThingInfo::icon).add("order", &ThingInfo::order);
}
