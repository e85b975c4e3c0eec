#include "platform/services/LinkOpener.h"

#include <SDL.h>

#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/services/LinkAddress.h"

namespace sb {
namespace {

LinkOpenerFn& opener() {
  static LinkOpenerFn fn;
  return fn;
}

bool openWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarning("the system could not open " + addressForLog(url) + " (" + SDL_GetError() + ")");
  return false;
}

}  // namespace

std::string linkProblem(std::string_view url, PlatformKind platform) {
  // Store links only make sense where that store exists; elsewhere the system would hand
  // them to whatever program claims the scheme.
  const std::string s = linkScheme(url);
  const bool allowed = s == "http" || s == "https" ||
                       (s == "market" && platform == PlatformKind::Android) ||
                       (s == "itms-apps" && platform == PlatformKind::IPhone);
  if (!s.empty() && !allowed) {
    return "the scheme '" + s + ":' is not a web or store link on this platform";
  }
  std::string problem;
  parseLinkAddress(url, problem);
  return problem;
}

bool openLink(std::string_view url) {
  std::string problem = linkProblem(url, currentPlatform());
  if (!problem.empty()) {
    logWarning("refused to open " + addressForLog(url) + ": " + problem);
    emitEvent("link", [&](EventFields& f) { f.add("url", url).add("refused", problem); });
    return false;
  }
  emitEvent("link", [&](EventFields& f) { f.add("url", url); });
  const std::string copy(url);
  return opener() ? opener()(copy) : openWithSdl(copy);
}

void setLinkOpener(LinkOpenerFn fn) { opener() = std::move(fn); }

}  // namespace sb
