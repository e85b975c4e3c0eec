#pragma once
// What the targets that build game scenes set up once, before their first input.
#include <string_view>

#include "game/ComponentTypes.h"
#include "platform/core/LogSink.h"
#include "platform/render/detail/FontLookup.h"
#include "platform/render/detail/TextCache.h"

namespace fuzzing {

inline void prepareGame() {
  game::registerAllComponents();
  sb::setLogSink([](sb::LogLevel, std::string_view) {});
  // The labels' font is looked up on a thread of its own when the first renderer is made; an
  // input that ended while fontconfig was half way through would look to the leak check as if
  // fontconfig's memory were lost. Have the lookup done before any input runs.
  sb::detail::findFontInBackground(sb::detail::TextCache::kFontFamily).wait();
}

}  // namespace fuzzing
