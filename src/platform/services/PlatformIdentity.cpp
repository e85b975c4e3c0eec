#include "platform/services/PlatformIdentity.h"

#include <SDL.h>

namespace sb {
namespace {

std::optional<PlatformKind>& platformOverride() {
  static std::optional<PlatformKind> kind;
  return kind;
}

}  // namespace

PlatformKind platformFromName(std::string_view name) {
  // SDL reports iPads as "iOS" too; they get the same store and ads as iPhones.
  if (name == "Android") return PlatformKind::Android;
  if (name == "iOS") return PlatformKind::IPhone;
  return PlatformKind::Other;
}

PlatformKind currentPlatform() {
  if (platformOverride()) return *platformOverride();
  return platformFromName(SDL_GetPlatform());
}

void setPlatformOverride(std::optional<PlatformKind> kind) { platformOverride() = kind; }

}  // namespace sb
