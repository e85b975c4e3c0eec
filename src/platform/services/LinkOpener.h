#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/PlatformIdentity.h"

namespace sb {

/// What actually hands an address to the system (SDL_OpenURL unless a test replaces it).
using LinkOpenerFn = std::function<bool(const std::string& url)>;

/// Opens an http(s) address in the system browser, or a store link ("market://" on Android,
/// "itms-apps://" on iPhone) in the store; refuses anything else with a message. True if opened.
/// Either way a "link" event names the address (and, when refused, why).
bool openLink(std::string_view url);
/// Replaces the opener (tests record calls so no browser starts); an empty one restores SDL's.
void setLinkOpener(LinkOpenerFn opener);
/// Why `url` may not be opened on `platform`, or an empty string when it may.
std::string linkProblem(std::string_view url, PlatformKind platform);

}  // namespace sb
